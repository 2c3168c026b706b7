// The generated pictures, the HUD font and the generator's determinism, read
// back through Allegro as the game reads them.

#include <gtest/gtest.h>

#include <allegro.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
    bool magenta() const { return r == 255 && g == 0 && b == 255; }
    int brightest() const { return std::max(r, std::max(g, b)); }
};

using Picture = std::unique_ptr<BITMAP, void (*)(BITMAP*)>;

Picture load(const std::string& relative)
{
    vtest::initAllegroHeadless();
    return Picture(load_bitmap((std::string(VEXMOOR_GAME_DIR) + "/" + relative).c_str(), NULL),
                   destroy_bitmap);
}

Rgb at(BITMAP* b, int x, int y)
{
    const int depth = bitmap_color_depth(b), p = getpixel(b, x, y);
    return Rgb{getr_depth(depth, p), getg_depth(depth, p), getb_depth(depth, p)};
}

// The pixels of tile `frame` (32 x 32, row order), as SpriteBank::loadSheet cuts it.
std::vector<Rgb> tile(BITMAP* sheet, int frame)
{
    std::vector<Rgb> px;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            px.push_back(at(sheet, (frame % 8) * 32 + x, (frame / 8) * 32 + y));
    return px;
}

bool inked(const Rgb& p, bool additive)
{
    return additive ? p.brightest() > 64 : !p.magenta();
}

// Which end of a sprite is its nose: the side whose outermost four inked
// columns hold less ink. -1 left, +1 right.
int noseSide(const std::vector<Rgb>& t)
{
    std::vector<int> column(32, 0);
    for (int i = 0; i < 32 * 32; ++i)
        column[i % 32] += t[i].magenta() ? 0 : 1;
    int first = 0, last = 31;
    while (first < 31 && column[first] == 0)
        ++first;
    while (last > 0 && column[last] == 0)
        --last;
    int left = 0, right = 0;
    for (int k = 0; k < 4; ++k) {
        left += column[first + k];
        right += column[last - k];
    }
    return left < right ? -1 : 1;
}

// Mean row of the ink in the rightmost six inked columns (y grows downward).
double noseRow(const std::vector<Rgb>& t)
{
    int last = 0;
    for (int i = 0; i < 32 * 32; ++i)
        if (!t[i].magenta())
            last = std::max(last, i % 32);
    double sum = 0;
    int n = 0;
    for (int i = 0; i < 32 * 32; ++i)
        if (!t[i].magenta() && i % 32 > last - 6) {
            sum += i / 32;
            ++n;
        }
    return sum / n;
}

struct SheetCase {
    const char* path;
    std::vector<int> frames;    // every frame the game draws from this sheet
    std::vector<int> additive;  // of those, the ones drawn with additive blending
};

const std::vector<SheetCase> kSheets = {
    {"Ships/Ship.bmp", {0, 1, 2}, {}},
    {"Particles/Particles.bmp", {0, 1}, {0, 1}},
    {"Projectiles/Bullets.bmp", {0, 1, 2, 3}, {0, 2}},
    {"pickups/pickups.bmp", {0}, {}},
    {"enemies/crawler.bmp", {0}, {}},
    {"enemies/spaceflyer.bmp", {0}, {}},
    {"enemies/UFO.bmp", {0, 1, 2, 3}, {}},
    {"enemies/red.bmp", {0}, {}},
    {"enemies/starmine.bmp", {0}, {}},
    {"enemies/snakeboss.bmp", {0, 1, 2}, {}},
};

TEST(AssetSheets, EveryFrameTheGameDrawsIsInkedAndFramedByMagentaOrBlack)
{
    for (const SheetCase& c : kSheets) {
        SCOPED_TRACE(c.path);
        Picture sheet = load(c.path);
        ASSERT_TRUE(sheet);
        ASSERT_EQ(256, sheet->w);
        ASSERT_EQ(256, sheet->h);
        for (int frame = 0; frame < 64; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            const std::vector<Rgb> t = tile(sheet.get(), frame);
            const bool drawn = std::count(c.frames.begin(), c.frames.end(), frame) > 0;
            const bool additive = std::count(c.additive.begin(), c.additive.end(), frame) > 0;
            if (!drawn) {
                EXPECT_TRUE(
                    std::all_of(t.begin(), t.end(), [](const Rgb& p) { return p.magenta(); }));
                continue;
            }
            EXPECT_GE(
                std::count_if(t.begin(), t.end(), [&](const Rgb& p) { return inked(p, additive); }),
                40);
            // The outermost ring adds nothing (black) under additive blending
            // and is transparent (magenta) under ordinary blending, so no
            // sprite is cut off at its tile's edge.
            for (int i = 0; i < 32 * 32; ++i) {
                const int x = i % 32, y = i / 32;
                if (x != 0 && y != 0 && x != 31 && y != 31)
                    continue;
                if (additive) {
                    EXPECT_TRUE(t[i].magenta() || t[i].brightest() <= 8) << "at " << x << "," << y;
                } else {
                    EXPECT_TRUE(t[i].magenta()) << "at " << x << "," << y;
                }
            }
            // A clean edge: no pixel beside the mask colour is half-way to
            // magenta, which would show as a pink fringe in the game.
            for (int i = 0; i < 32 * 32; ++i) {
                const int x = i % 32, y = i / 32;
                const bool edge =
                    !t[i].magenta() &&
                    ((x > 0 && t[i - 1].magenta()) || (x < 31 && t[i + 1].magenta()) ||
                     (y > 0 && t[i - 32].magenta()) || (y < 31 && t[i + 32].magenta()));
                EXPECT_FALSE(edge && t[i].r > 140 && t[i].b > 140 && t[i].g < 100)
                    << "fringe at " << x << "," << y << ": (" << t[i].r << "," << t[i].g << ","
                    << t[i].b << ")";
            }
        }
    }
}

TEST(AssetSheets, AnimatedAndTurnedFramesDiffer)
{
    for (const char* path : {"enemies/UFO.bmp", "Ships/Ship.bmp", "enemies/snakeboss.bmp"}) {
        SCOPED_TRACE(path);
        Picture sheet = load(path);
        ASSERT_TRUE(sheet);
        const int frames = std::string(path) == "enemies/UFO.bmp" ? 4 : 3;
        for (int a = 0; a < frames; ++a)
            for (int b = a + 1; b < frames; ++b) {
                const std::vector<Rgb> ta = tile(sheet.get(), a), tb = tile(sheet.get(), b);
                EXPECT_FALSE(std::equal(ta.begin(), ta.end(), tb.begin(),
                                        [](const Rgb& p, const Rgb& q) {
                                            return p.r == q.r && p.g == q.g && p.b == q.b;
                                        }))
                    << "frames " << a << " and " << b;
            }
    }
}

// Each sprite faces the way its object's draw expects: the game mirrors the
// crawler and the space flyer when they move right (so they face left in the
// tile), turns the Red and the snake's head so that the tile's +x points away
// from where they go, turns the tail so that +x points to its tip, and turns
// the missile by its direction of flight.
TEST(AssetSheets, SpritesFaceTheWayTheirDrawTurnsThem)
{
    struct Facing {
        const char* path;
        int frame;
        int nose;
    };
    const Facing cases[] = {
        {"Ships/Ship.bmp", 0, +1},        {"Projectiles/Bullets.bmp", 3, +1},
        {"enemies/crawler.bmp", 0, -1},   {"enemies/spaceflyer.bmp", 0, -1},
        {"enemies/red.bmp", 0, -1},       {"enemies/snakeboss.bmp", 0, -1},
        {"enemies/snakeboss.bmp", 2, +1},
    };
    for (const Facing& f : cases) {
        SCOPED_TRACE(std::string(f.path) + " frame " + std::to_string(f.frame));
        Picture sheet = load(f.path);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(f.nose, noseSide(tile(sheet.get(), f.frame)));
    }
}

TEST(AssetSheets, ShipClimbsInTileOneAndDivesInTileTwo)
{
    Picture sheet = load("Ships/Ship.bmp");
    ASSERT_TRUE(sheet);
    const double level = noseRow(tile(sheet.get(), 0));
    EXPECT_LT(noseRow(tile(sheet.get(), 1)), level - 2);
    EXPECT_GT(noseRow(tile(sheet.get(), 2)), level + 2);
}

TEST(AssetSheets, BlasterBoltLiesAlongItsFlight)
{
    Picture sheet = load("Projectiles/Bullets.bmp");
    ASSERT_TRUE(sheet);
    const std::vector<Rgb> t = tile(sheet.get(), 0);
    int minX = 32, maxX = -1, minY = 32, maxY = -1;
    for (int i = 0; i < 32 * 32; ++i)
        if (t[i].brightest() > 64) {
            minX = std::min(minX, i % 32);
            maxX = std::max(maxX, i % 32);
            minY = std::min(minY, i / 32);
            maxY = std::max(maxY, i / 32);
        }
    EXPECT_GT(maxX - minX, 2 * (maxY - minY));
}

struct PictureCase {
    const char* path;
    int w, h;
    bool additive;
};

TEST(AssetPictures, LoadAtTheirSizesWithoutTheMaskColour)
{
    const PictureCase cases[] = {
        {"Asteroids/Asteroid.bmp", 64, 64, true},
        {"Background/nebula2000.bmp", 2048, 512, false},
        {"Background/earthfar.bmp", 2048, 512, false},
        {"Background/earthnear.bmp", 2048, 512, false},
        {"Background/bg_level_small.bmp", 2048, 512, false},
        {"title/title.bmp", 1024, 1024, false},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.path);
        Picture pic = load(c.path);
        ASSERT_TRUE(pic);
        EXPECT_EQ(c.w, pic->w);
        EXPECT_EQ(c.h, pic->h);
        int magenta = 0, brightest = 0, edge = 0;
        for (int y = 0; y < pic->h; ++y)
            for (int x = 0; x < pic->w; ++x) {
                const Rgb p = at(pic.get(), x, y);
                magenta += p.magenta();
                brightest = std::max(brightest, p.brightest());
                if (x == 0 || y == 0 || x == pic->w - 1 || y == pic->h - 1)
                    edge = std::max(edge, p.brightest());
            }
        EXPECT_EQ(0, magenta) << "magenta pixels would be holes in the texture";
        EXPECT_GT(brightest, 128);
        if (c.additive) {
            EXPECT_LE(edge, 8) << "an additively drawn picture must fade to black at its edge";
        }
    }
}

TEST(AssetFont, FirstObjectIsAFontCoveringPrintableAscii)
{
    vtest::initAllegroHeadless();
    DATAFILE* data = load_datafile(VEXMOOR_GAME_DIR "/resource/res.dat");
    ASSERT_NE(nullptr, data);
    ASSERT_EQ(DAT_FONT, data[0].type);
    FONT* f = static_cast<FONT*>(data[0].dat);
    for (int ch = 32; ch <= 126; ++ch) {
        bool covered = false;
        for (int r = 0; r < get_font_ranges(f); ++r)
            covered |= get_font_range_begin(f, r) <= ch && ch <= get_font_range_end(f, r);
        EXPECT_TRUE(covered) << "character " << ch;
    }
    // Every glyph but the space is inked, and no two look the same.
    std::set<std::vector<int>> seen;
    for (int ch = 33; ch <= 126; ++ch) {
        char text[2] = {static_cast<char>(ch), 0};
        BITMAP* b = create_bitmap(text_length(f, text), text_height(f));
        clear_to_color(b, 0);
        textout_ex(b, f, text, 0, 0, makecol(255, 255, 255), -1);
        std::vector<int> ink;
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x)
                ink.push_back(getpixel(b, x, y) != 0);
        ink.push_back(b->w);
        destroy_bitmap(b);
        EXPECT_GT(std::count(ink.begin(), ink.end() - 1, 1), 0) << "character " << ch;
        EXPECT_TRUE(seen.insert(ink).second) << "character " << ch << " repeats another glyph";
    }
    unload_datafile(data);
}

// Start-up converts the font at scale 600: a glyph pixel is 1/600 view unit.
// The score line at y = -0.87 must end above the bottom edge (-1), and the
// title's prompt at x = -0.8 must end before the right edge (4/3).
TEST(AssetFont, SizedForTheHudAtScale600)
{
    vtest::initAllegroHeadless();
    DATAFILE* data = load_datafile(VEXMOOR_GAME_DIR "/resource/res.dat");
    ASSERT_NE(nullptr, data);
    FONT* f = static_cast<FONT*>(data[0].dat);
    EXPECT_LT(text_height(f) / 600.0, 0.13);
    EXPECT_GT(text_height(f) / 600.0, 0.04) << "too small to read at 640x480";
    EXPECT_LT(-0.8 + text_length(f, "Press Space To Start") / 600.0, 4.0 / 3.0);
    unload_datafile(data);
}

std::vector<char> bytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> filesUnder(const fs::path& root)
{
    std::set<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file())
            files.insert(fs::relative(e.path(), root).generic_string());
    return files;
}

// The build generated the game directory's assets with the same generator; a
// run of our own, elsewhere and later, must write the very same bytes.
TEST(AssetGenerator, ARunWritesTheSameBytesAsTheBuildsRun)
{
#ifdef VEXMOOR_SANITIZED
    GTEST_SKIP()
        << "the sanitizer build checks the generator by generating its own game directory; "
           "a second run here would only repeat that at several times the cost";
#endif
    const std::string dir = vtest::makeScratchDir("vexmoor-assets");
    ASSERT_EQ(0, std::system(("\"" VEXMOOR_ASSET_TOOL "\" \"" + dir + "\" > /dev/null").c_str()));
    const std::set<std::string> files = filesUnder(dir);
    const std::set<std::string> expected = {"Ships/Ship.bmp",
                                            "Particles/Particles.bmp",
                                            "Projectiles/Bullets.bmp",
                                            "pickups/pickups.bmp",
                                            "enemies/crawler.bmp",
                                            "enemies/spaceflyer.bmp",
                                            "enemies/UFO.bmp",
                                            "enemies/red.bmp",
                                            "enemies/starmine.bmp",
                                            "enemies/snakeboss.bmp",
                                            "Asteroids/Asteroid.bmp",
                                            "Background/nebula2000.bmp",
                                            "Background/earthfar.bmp",
                                            "Background/earthnear.bmp",
                                            "Background/bg_level_small.bmp",
                                            "title/title.bmp",
                                            "resource/res.dat",
                                            "sfx/explode1.wav",
                                            "sfx/explode2.wav",
                                            "sfx/explode3.wav",
                                            "sfx/explode4.wav",
                                            "sfx/plyshoot.wav",
                                            "sfx/missile.wav",
                                            "sfx/pickup.wav",
                                            "sfx/eshoot.wav",
                                            "sfx/laser.wav",
                                            "Music/shopping.XM"};
    for (const std::string& f : expected)
        EXPECT_EQ(1u, files.count(f)) << f << " missing";
    for (const std::string& f : files) {
        const std::vector<char> ours = bytes(fs::path(dir) / f);
        EXPECT_FALSE(ours.empty()) << f;
        EXPECT_TRUE(ours == bytes(fs::path(VEXMOOR_GAME_DIR) / f))
            << f << " differs from the build's";
    }
    fs::remove_all(dir);
}

}  // namespace

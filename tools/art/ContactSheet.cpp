/*
 * Builds one preview BMP from a generated game directory, and expects Allegro to be installed
 * already. Each sprite sheet is loaded with magenta treated as transparent and labelled, and its
 * frames are stamped at three times their size. Backdrops, the title, the asteroid and lines of
 * the HUD font follow at fixed positions. A mock game frame is then composed from the loaded
 * sprites at the game's own scale, and the result is saved unmasked. Every picture goes through
 * `stamp`, the one routine that scales, filters and blends.
 */
#include "tools/art/ContactSheet.h"

#include <allegro.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "tools/art/Canvas.h"

namespace art {

namespace {

const Color kGrey = {0.5f, 0.5f, 0.5f, 1};

// A picture as the game's masked textures hold it: magenta is (0, 0, 0, 0).
Canvas loadPicture(const std::string& path)
{
    BITMAP* bmp = load_bitmap(path.c_str(), NULL);
    // A file that cannot be read becomes a red 32x32 square, so the sheet is still built and the
    // gap shows.
    if (!bmp) {
        std::fprintf(stderr, "contact sheet: cannot read %s\n", path.c_str());
        return Canvas(32, 32, rgb(1, 0, 0));
    }
    const int depth = bitmap_color_depth(bmp);
    // The canvas starts fully transparent, and only non-magenta pixels become opaque.
    Canvas c(bmp->w, bmp->h, Color{0, 0, 0, 0});
    for (int y = 0; y < bmp->h; ++y)
        for (int x = 0; x < bmp->w; ++x) {
            int p = getpixel(bmp, x, y);
            // The channels are read at the bitmap's own colour depth.
            int r = getr_depth(depth, p), g = getg_depth(depth, p), b = getb_depth(depth, p);
            if (!(r == 255 && g == 0 && b == 255))
                c.at(x, y) = rgb(r / 255.0f, g / 255.0f, b / 255.0f);
        }
    destroy_bitmap(bmp);
    return c;
}

Canvas textPicture(FONT* f, const std::string& s)
{
    // White text on black; any pixel with nonzero red then counts as ink, so the result is a
    // white-on-transparent mask.
    BITMAP* bmp = create_bitmap_ex(24, text_length(f, s.c_str()) + 1, text_height(f));
    clear_to_color(bmp, makecol24(0, 0, 0));
    textout_ex(bmp, f, s.c_str(), 0, 0, makecol24(255, 255, 255), -1);
    Canvas c(bmp->w, bmp->h, Color{0, 0, 0, 0});
    for (int y = 0; y < bmp->h; ++y)
        for (int x = 0; x < bmp->w; ++x)
            if (getr24(getpixel(bmp, x, y)) > 0)
                c.at(x, y) = rgb(1, 1, 1);
    destroy_bitmap(bmp);
    return c;
}

struct Rect {
    int x, y, w, h;
};

// Draws the source rectangle as a quad centred at (cx, cy), w x h pixels, with
// bilinear filtering clamped to the rectangle, like one tile's texture; either
// blended by its alpha or added, both times the tint.
void stamp(Canvas& dst, const Canvas& src, Rect from, float cx, float cy, float w, float h,
           bool additive, Color tint = Color{1, 1, 1, 1})
{
    auto texel = [&](int x, int y) {
        // Clamping to the source rectangle stops the filter from bleeding in neighbouring cells of
        // the sheet.
        x = std::max(from.x, std::min(from.x + from.w - 1, x));
        y = std::max(from.y, std::min(from.y + from.h - 1, y));
        return src.at(x, y);
    };
    for (int y = static_cast<int>(std::floor(cy - h / 2)); y <= static_cast<int>(cy + h / 2); ++y)
        for (int x = static_cast<int>(std::floor(cx - w / 2)); x <= static_cast<int>(cx + w / 2);
             ++x) {
            if (x < 0 || y < 0 || x >= dst.width() || y >= dst.height())
                continue;
            // u and v are the pixel centre's position within the quad, from 0 to 1; pixels whose
            // centres fall outside it are skipped.
            float u = (x + 0.5f - (cx - w / 2)) / w, v = (y + 0.5f - (cy - h / 2)) / h;
            if (u < 0 || u >= 1 || v < 0 || v >= 1)
                continue;
            // The -0.5 puts texel centres at whole numbers for the bilinear filter. For example, u
            // = 0.5 over a width of 32 gives fx = 15.5, halfway between texels 15 and 16.
            float fx = from.x + u * from.w - 0.5f, fy = from.y + v * from.h - 0.5f;
            int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
            float tx = fx - ix, ty = fy - iy;
            Color s = mix(mix(texel(ix, iy), texel(ix + 1, iy), tx),
                          mix(texel(ix, iy + 1), texel(ix + 1, iy + 1), tx), ty);
            float a = s.a * tint.a;
            Color& d = dst.at(x, y);
            // Blending keeps 1 - a of the destination, while adding keeps all of it. Either way
            // the result is opaque.
            float keep = additive ? 1.0f : 1.0f - a;
            d = rgb(s.r * tint.r * a + d.r * keep, s.g * tint.g * a + d.g * keep,
                    s.b * tint.b * a + d.b * keep, 1);
        }
}

void label(Canvas& dst, const std::string& text, int x, int y)
{
    Canvas t = textPicture(font, text);
    // stamp takes a centre, so placing it at x + width for a quad of twice the width puts the
    // label's top-left corner at (x, y).
    stamp(dst, t, Rect{0, 0, t.width(), t.height()}, x + t.width(), y + t.height(),
          t.width() * 2.0f, t.height() * 2.0f, false);
}

struct Frames {
    const char* path;
    std::vector<int> frames;
};

// The mock frame: the view of the game at 1024x768 around camera x `cam`.
struct Scene {
    Canvas& dst;
    int left, top;
    float cam;
    void sprite(const Canvas& sheet, int frame, float wx, float wy, float w, float h, bool additive,
                Color tint = Color{1, 1, 1, 1}) const
    {
        // Frame f is cell (f % 8, f / 8) of a 32-pixel grid, so frame 9 is at (32, 32). The world
        // maps at 384 pixels per unit, with the camera x at frame column 512 and world y = 1 at
        // row 384. y points up.
        stamp(dst, sheet, Rect{(frame % 8) * 32, (frame / 8) * 32, 32, 32},
              left + 512 + (wx - cam) * 384.0f, top + 384 - (wy - 1.0f) * 384.0f, w * 384.0f,
              h * 384.0f, additive, tint);
    }
    void text(const Canvas& t, float vx, float vy) const
    {
        // The HUD font at scale 600: 0.64 screen pixels per glyph pixel, hanging below the point.
        const float k = 384.0f / 600.0f;
        // Four black copies offset by 0.004 toward each diagonal, then a white copy on top,
        // outline the text. Half the size is added to the centre, so (vx, vy) is the top-left
        // corner.
        for (int i = 0; i < 5; ++i) {
            float ox = i < 4 ? ((i % 2) ? 0.004f : -0.004f) : 0,
                  oy = i < 4 ? ((i / 2) ? 0.004f : -0.004f) : 0;
            stamp(dst, t, Rect{0, 0, t.width(), t.height()},
                  left + 512 + (vx + ox) * 384.0f + t.width() * k / 2,
                  top + 384 - (vy + oy) * 384.0f + t.height() * k / 2, t.width() * k,
                  t.height() * k, false, i < 4 ? rgb(0, 0, 0) : rgb(1, 1, 1));
        }
    }
};

}  // namespace

bool writeContactSheet(const std::string& dir, const std::string& outPath)
{
    set_color_conversion(COLORCONV_NONE);  // read the pictures at their own 24 bits
    // The canvas is large enough for the sheet rows, pictures, font lines and the 1024x768 frame,
    // on a grey background.
    Canvas out(1600, 2860, kGrey);
    const std::vector<Frames> sheets = {
        {"Ships/Ship.bmp", {0, 1, 2}},
        {"Particles/Particles.bmp", {0, 1}},
        {"Projectiles/Bullets.bmp", {0, 1, 2, 3}},
        {"pickups/pickups.bmp", {0}},
        {"enemies/crawler.bmp", {0}},
        {"enemies/spaceflyer.bmp", {0}},
        {"enemies/UFO.bmp", {0, 1, 2, 3}},
        {"enemies/red.bmp", {0}},
        {"enemies/starmine.bmp", {0}},
        {"enemies/snakeboss.bmp", {0, 1, 2}},
    };
    std::vector<Canvas> loaded;
    for (size_t i = 0; i < sheets.size(); ++i) {
        loaded.push_back(loadPicture(dir + "/" + sheets[i].path));
        // Two columns 800 pixels apart and rows 130 apart; sheet 3, for example, goes at (816,
        // 146).
        int x = 16 + static_cast<int>(i % 2) * 800, y = 16 + static_cast<int>(i / 2) * 130;
        label(out, sheets[i].path, x, y);
        for (size_t k = 0; k < sheets[i].frames.size(); ++k) {
            int f = sheets[i].frames[k];
            // Each frame is shown at 96x96 and 104 pixels apart, with its centre 48 pixels right
            // of the column start.
            stamp(out, loaded.back(), Rect{(f % 8) * 32, (f / 8) * 32, 32, 32}, x + 48 + 104.0f * k,
                  y + 74, 96, 96, false);
        }
    }
    const char* backdrops[4] = {"Background/nebula2000.bmp", "Background/earthfar.bmp",
                                "Background/earthnear.bmp", "Background/bg_level_small.bmp"};
    std::vector<Canvas> pictures;
    for (int i = 0; i < 4; ++i) {
        pictures.push_back(loadPicture(dir + "/" + backdrops[i]));
        // Backdrops are squeezed to 1024x256, in rows 290 pixels apart.
        int y = 680 + i * 290;
        label(out, backdrops[i], 16, y);
        stamp(out, pictures.back(), Rect{0, 0, pictures.back().width(), pictures.back().height()},
              16 + 512, y + 24 + 128, 1024, 256, false);
    }
    Canvas title = loadPicture(dir + "/title/title.bmp");
    label(out, "title/title.bmp (as shown)", 1064, 680);
    stamp(out, title, Rect{0, 0, title.width(), title.height()}, 1064 + 260, 704 + 200, 520, 400,
          false);
    Canvas asteroid = loadPicture(dir + "/Asteroids/Asteroid.bmp");
    label(out, "Asteroids/Asteroid.bmp", 1064, 1130);
    stamp(out, asteroid, Rect{0, 0, asteroid.width(), asteroid.height()}, 1064 + 96, 1154 + 96, 192,
          192, false);

    DATAFILE* data = load_datafile((dir + "/resource/res.dat").c_str());
    // Allegro's built-in font stands in when the datafile is missing or its first object is not a
    // font.
    FONT* hud = data && data[0].type == DAT_FONT ? static_cast<FONT*>(data[0].dat) : font;
    label(out, "resource/res.dat", 16, 1845);
    const char* lines[4] = {" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`",
                            "abcdefghijklmnopqrstuvwxyz{|}~",
                            "Life : 100   Score : 123450   Power : 250", "Press Space To Start"};
    for (int i = 0; i < 4; ++i) {
        Canvas t = textPicture(hud, lines[i]);
        // Font lines are shown at their actual pixel size, one every 44 pixels.
        stamp(out, t, Rect{0, 0, t.width(), t.height()}, 16 + t.width() / 2.0f,
              1869 + 44 * i + t.height() / 2.0f, static_cast<float>(t.width()),
              static_cast<float>(t.height()), false);
    }

    label(out, "a frame at the game's scale (1024x768)", 16, 2050);
    // The frame's top-left corner is at (16, 2074), with the camera at x = 5.6.
    Scene s{out, 16, 2074, 5.6f};
    const float c = s.cam;
    // The backdrop is stretched over a world 8.33 units wide centred at 4.165. stamp clips it only
    // at the edges of the whole sheet.
    stamp(out, pictures[1], Rect{0, 0, pictures[1].width(), pictures[1].height()},
          s.left + 512 + (4.165f - c) * 384, s.top + 384, 8.33f * 384, 768, false);
    const Canvas &ship = loaded[0], &glow = loaded[1], &bullets = loaded[2], &pickup = loaded[3];
    // `c` cancels out of the x expression, so these asteroids stay at fixed positions in the
    // frame. Smaller ones are placed further along and drawn fainter (alpha ten times their size).
    for (float a : {0.07f, 0.05f, 0.04f})
        stamp(out, asteroid, Rect{0, 0, 64, 64},
              s.left + 512 + (c - 1.0f - (0.07f - a) * 20 - c) * 384,
              s.top + 384 - (0.45f + (0.07f - a) * 40 - 1) * 384, a * 384, a * 384, true,
              rgb(1, 1, 1, a * 10));
    s.sprite(glow, 1, c + 1.0f, 0.5f, 1.2f, 1.2f, true, rgb(1, 1, 1, 0.3f));
    for (int i = 0; i < 8; ++i)
        s.sprite(glow, 0, c + 1.0f + 0.02f * (i - 4), 0.5f + 0.2f * std::sin(i * 1.7f), 0.1f, 0.1f,
                 true, rgb(0.4f, 1, 0.5f, 0.6f));
    for (int i = 0; i < 5; ++i)
        s.sprite(glow, 0, c + 0.35f + 0.12f * std::cos(i * 1.3f),
                 1.35f + 0.12f * std::sin(i * 1.3f), 0.3f, 0.3f, true,
                 rgb(0.9f, 0.6f, 0.3f, 0.45f));
    for (int i = 0; i < 6; ++i)
        s.sprite(glow, 0, c - 0.96f - 0.035f * i, 1.0f + 0.004f * (i % 3), 0.11f - 0.01f * i,
                 0.11f - 0.01f * i, true, rgb(0.9f, 0.8f - 0.08f * i, 0.8f - 0.12f * i, 0.55f));
    // The ship goes on after the additive glows behind it, so it covers them.
    s.sprite(ship, 0, c - 0.9f, 1.0f, 0.1f, 0.1f, false);
    // Each of the two shots gets a shrinking additive trail, then the shot itself on top.
    for (float x : {-0.62f, -0.3f}) {
        for (int i = 1; i < 6; ++i)
            s.sprite(bullets, 2, c + x - 0.02f * i, 1.0f, 0.08f - 0.01f * i, 0.08f - 0.01f * i,
                     true, rgb(0.5f, 0.5f, 1, 0.5f));
        s.sprite(bullets, 0, c + x, 1.0f, 0.1f, 0.1f, true);
    }
    for (int i = 1; i < 8; ++i)
        s.sprite(bullets, 2, c - 0.52f - 0.02f * i, 1.25f - 0.008f * i, 0.08f - 0.008f * i,
                 0.08f - 0.008f * i, true, rgb(1, 0.5f, 0.5f, 0.5f));
    s.sprite(bullets, 3, c - 0.5f, 1.25f, 0.08f, 0.08f, false);
    s.sprite(pickup, 0, c - 0.1f, 0.7f, 0.05f, 0.05f, false);
    s.sprite(glow, 0, c - 0.12f, 0.73f, 0.12f, 0.12f, true, rgb(0.2f, 0.2f, 1, 0.8f));
    s.sprite(loaded[4], 0, c + 0.3f, 0.6f, 0.1f, 0.1f, false);
    s.sprite(glow, 0, c + 0.66f, 1.3f, 0.09f, 0.09f, true, rgb(0.8f, 0.9f, 0.8f, 0.5f));
    s.sprite(loaded[5], 0, c + 0.6f, 1.3f, 0.1f, 0.1f, false);
    s.sprite(loaded[6], 1, c + 0.75f, 0.9f, 0.1f, 0.1f, false);
    s.sprite(loaded[7], 0, c + 0.15f, 1.6f, 0.1f, 0.1f, false);
    s.sprite(loaded[8], 0, c + 1.05f, 1.05f, 0.1f, 0.1f, false);
    s.sprite(loaded[9], 2, c + 0.72f, 0.4f, 0.2f, 0.2f, false);
    // The body cells are drawn from the farthest one inward, so nearer ones cover farther ones;
    // frame 0 goes last, at the camera.
    for (int i = 3; i >= 1; --i)
        s.sprite(loaded[9], 1, c + 0.18f * i, 0.3f + 0.03f * i, 0.2f, 0.2f, false);
    s.sprite(loaded[9], 0, c, 0.3f, 0.24f, 0.24f, false);
    s.sprite(bullets, 1, c + 0.55f, 0.8f, 0.03f, 0.05f, false);
    s.sprite(bullets, 1, c + 0.42f, 0.95f, 0.04f, 0.07f, false);
    // The HUD coordinates are in view units measured from the centre of the frame, not in world
    // units.
    s.text(textPicture(hud, "Life : 100"), -1.3f, 0.98f);
    s.text(textPicture(hud, "Score : 1230"), -1.3f, -0.87f);
    s.text(textPicture(hud, "Power : 45"), -0.6f, 0.98f);
    // `hud` may point into the datafile, so it is unloaded only after the last text is drawn.
    if (data)
        unload_datafile(data);
    // Saved unmasked: each pixel is written at its colour times its alpha, with no mask colour.
    return saveBmp(outPath, out, false);
}

}  // namespace art

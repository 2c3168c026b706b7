// The datafile check that start-up makes before handing "./resource/res.dat"
// to Allegro: the generated file passes, packed or not, and so does the same
// file with its font object compressed on its own, or followed by other
// objects as datafile tools save them; every damaged form of them is
// refused, and so is a file nested deeper than any real one or one whose
// objects would unpack to more than any real one, so that start-up reports
// it as a missing file.

#include <gtest/gtest.h>

#include <unistd.h>

#include <allegro.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "shell/DatafileCheck.h"
#include "tests/support/CompressedDatafile.h"
#include "tests/support/Damage.h"
#include "tests/support/E2e.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TestSupport.h"

namespace {

std::string gameDatafile()
{
    return vtest::readBytes(std::string(VEXMOOR_GAME_DIR) + "/resource/res.dat");
}

// The check as start-up makes it, on these bytes as a file.
bool holdsAFont(const std::string& file)
{
    vtest::initAllegroHeadless();
    static const std::string path = vtest::makeSharedScratchDir("vexmoor-datafile") + "/res.dat";
    vtest::writeBytes(path, file);
    return datafileHoldsAFont(path.c_str());
}

// How many cuts of the file, from nothing to one byte short, the check
// accepts, each one reported.
int acceptedCuts(const std::string& file)
{
    vtest::initAllegroHeadless();
    const std::string path = vtest::makeScratchDir("vexmoor-datafile") + "/cut.dat";
    vtest::writeBytes(path, file);
    int accepted = 0;
    // Cut in place, longest first: no need to write the file again for each.
    for (std::size_t length = file.size(); length-- > 0;) {
        if (truncate(path.c_str(), static_cast<off_t>(length)) != 0) {
            ADD_FAILURE() << "cannot cut " << path << " to " << length << " bytes";
            return -1;
        }
        if (datafileHoldsAFont(path.c_str())) {
            ++accepted;
            ADD_FAILURE() << "a datafile cut to " << length << " of " << file.size()
                          << " bytes passed";
        }
    }
    return accepted;
}

// Offsets in the generated file: the packfile magic, "ALL.", the object
// count, the NAME property (12 bytes and 8 letters), then the object's id.
const std::size_t kObjectCount = 8;
const std::size_t kObjectType = 32;
const std::size_t kFontRangeEnd = 53;  // last character of the font's one range

void putBigEndian32(std::string& bytes, std::size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

uint32_t bigEndian32(const std::string& bytes, std::size_t at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

TEST(DatafileCheck, TheGeneratedDatafileHoldsAFont)
{
    const std::string file = gameDatafile();
    ASSERT_GT(file.size(), 1000u);
    EXPECT_EQ("slh.ALL.", file.substr(0, 8));
    EXPECT_EQ("FONT", file.substr(kObjectType, 4));
    EXPECT_TRUE(holdsAFont(file));
}

TEST(DatafileCheck, EveryShorterCutOfTheDatafileIsRefused)
{
    // Allegro's reader crashed, aborted or hung on files cut to 1, 10, 50 and
    // 90 per cent; every cut, down to one byte short, must be caught.
    const std::string file = gameDatafile();
    EXPECT_EQ(0, acceptedCuts(file));
}

struct Edit : vtest::NamedCase {
    void (*apply)(std::string& file);
};

class DatafileEdits : public ::testing::TestWithParam<Edit> {};

TEST_P(DatafileEdits, AreRefused)
{
    std::string file = gameDatafile();
    ASSERT_TRUE(holdsAFont(file));
    GetParam().apply(file);
    EXPECT_FALSE(holdsAFont(file));
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DatafileEdits,
    ::testing::Values(Edit{{"garbage of the same length"},
                           [](std::string& f) { f = vtest::damaged(f, vtest::Damage::Garbage); }},
                      Edit{{"no objects"},
                           [](std::string& f) { putBigEndian32(f, kObjectCount, 0); }},
                      Edit{{"more objects than the file holds"},
                           [](std::string& f) { putBigEndian32(f, kObjectCount, 2); }},
                      Edit{{"first object not a font"},
                           [](std::string& f) { f.replace(kObjectType, 4, "DATA"); }},
                      Edit{{"font range one character longer"},
                           [](std::string& f) { putBigEndian32(f, kFontRangeEnd, 127); }},
                      Edit{{"font range one character shorter"},
                           [](std::string& f) { putBigEndian32(f, kFontRangeEnd, 125); }},
                      Edit{{"object size past the end"},
                           [](std::string& f) {
                               putBigEndian32(f, kObjectType + 4, 0x7fffffff);
                               putBigEndian32(f, kObjectType + 8, 0x7fffffff);
                           }},
                      Edit{{"object stored compressed"},
                           [](std::string& f) { putBigEndian32(f, kObjectType + 8, 0xffffff00u); }},
                      Edit{{"property size past the end"},
                           [](std::string& f) { putBigEndian32(f, 20, 0x10000000); }},
                      Edit{{"one glyph wider"},
                           [](std::string& f) {
                               f[kFontRangeEnd + 4] = 0;
                               f[kFontRangeEnd + 5] = 100;
                           }}),
    vtest::CaseName());

class DatafileOnDisk : public ::testing::TestWithParam<vtest::Damage> {};

TEST_P(DatafileOnDisk, DamagedIsRefusedLikeMissing)
{
    vtest::initAllegroHeadless();
    const std::string path = vtest::makeScratchDir("vexmoor-datafile") + "/res.dat";
    vtest::writeBytes(path, gameDatafile());
    ASSERT_TRUE(datafileHoldsAFont(path.c_str()));
    vtest::damageFile(path, GetParam());
    EXPECT_FALSE(datafileHoldsAFont(path.c_str()));
}

std::string damageName(const ::testing::TestParamInfo<vtest::Damage>& row)
{
    return vtest::testNameOf(vtest::describe(row.param));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DatafileOnDisk, ::testing::ValuesIn(vtest::everyDamage()),
                         damageName);

TEST(DatafileOnDisk, APackedCopyPassesAndLoads)
{
    // Allegro can also store the whole file compressed; the check reads it
    // through the same unpacking as the loader and accepts it.
    vtest::initAllegroHeadless();
    const std::string file = gameDatafile();
    const std::string path = vtest::makeScratchDir("vexmoor-datafile") + "/packed.dat";
    PACKFILE* out = pack_fopen(path.c_str(), F_WRITE_PACKED);
    ASSERT_TRUE(out != NULL);
    pack_fwrite(file.data() + 4, static_cast<long>(file.size() - 4), out);
    pack_fclose(out);
    ASSERT_EQ("slh!", vtest::readBytes(path).substr(0, 4));
    EXPECT_TRUE(datafileHoldsAFont(path.c_str()));
    DATAFILE* data = load_datafile(path.c_str());
    ASSERT_TRUE(data != NULL);
    EXPECT_EQ(DAT_FONT, data[0].type);
    unload_datafile(data);
}

// Allegro's datafile tools may store an object compressed on its own, and
// pack the whole file besides; the loader unpacks both, so the check must
// take them too. The compressed form keeps the generated file's layout up to
// the object's two sizes, then holds the packed contents.
std::string compressedFontFile(bool packedFile)
{
    vtest::initAllegroHeadless();
    const std::string path = vtest::makeScratchDir("vexmoor-datafile") + "/compressed.dat";
    EXPECT_TRUE(vtest::writeDatafileWithCompressedFont(path, packedFile));
    return path;
}

const std::size_t kPackedContents = kObjectType + 12;

// Every printable character as the font draws it, a '#' for each inked pixel.
std::string drawnCharacters(const FONT* f)
{
    std::string text;
    for (char c = 32; c <= 126; ++c)
        text += c;
    const int w = text_length(f, text.c_str()), h = text_height(f);
    BITMAP* b = create_bitmap(w, h);
    clear_to_color(b, makecol(0, 0, 0));
    textout_ex(b, f, text.c_str(), 0, 0, makecol(255, 255, 255), -1);
    std::string ink = std::to_string(w) + "x" + std::to_string(h) + ":";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ink += getpixel(b, x, y) == makecol(255, 255, 255) ? '#' : '.';
    destroy_bitmap(b);
    return ink;
}

struct CompressedForm : vtest::NamedCase {
    bool packedFile;
};

class CompressedFont : public ::testing::TestWithParam<CompressedForm> {};

TEST_P(CompressedFont, IsAcceptedAndLoadsAsTheSameFont)
{
    const std::string path = compressedFontFile(GetParam().packedFile);
    const std::string file = vtest::readBytes(path);
    EXPECT_EQ(GetParam().packedFile ? "slh!" : "slh.", file.substr(0, 4));
    if (!GetParam().packedFile) {
        EXPECT_EQ("FONT", file.substr(kObjectType, 4));
        // Negative: compressed, and this long once unpacked.
        EXPECT_EQ(-static_cast<int32_t>(gameDatafile().size() - kPackedContents),
                  static_cast<int32_t>(bigEndian32(file, kObjectType + 8)));
    }
    EXPECT_TRUE(datafileHoldsAFont(path.c_str()));

    DATAFILE* compressed = load_datafile(path.c_str());
    DATAFILE* generated = load_datafile(VEXMOOR_GAME_DIR "/resource/res.dat");
    ASSERT_TRUE(compressed != NULL);
    ASSERT_TRUE(generated != NULL);
    ASSERT_EQ(DAT_FONT, compressed[0].type);
    const std::string drawn = drawnCharacters(static_cast<FONT*>(compressed[0].dat));
    EXPECT_NE(std::string::npos, drawn.find('#'));
    EXPECT_TRUE(drawn == drawnCharacters(static_cast<FONT*>(generated[0].dat)))
        << "the compressed font draws differently";
    unload_datafile(compressed);
    unload_datafile(generated);
}

TEST_P(CompressedFont, EveryShorterCutIsRefused)
{
    const std::string file = vtest::readBytes(compressedFontFile(GetParam().packedFile));
    ASSERT_GT(file.size(), kPackedContents);
    EXPECT_EQ(0, acceptedCuts(file));
}

INSTANTIATE_TEST_SUITE_P(Forms, CompressedFont,
                         ::testing::Values(CompressedForm{{"font compressed"}, false},
                                           CompressedForm{{"font compressed in a packed file"},
                                                          true}),
                         vtest::CaseName());

// A damaged compressed object: what comes out of unpacking it is checked like
// any object's contents, and unpacking stops at the end of the file.
class CompressedFontEdits : public ::testing::TestWithParam<Edit> {};

TEST_P(CompressedFontEdits, AreRefused)
{
    std::string file = vtest::readBytes(compressedFontFile(false));
    ASSERT_TRUE(holdsAFont(file));
    GetParam().apply(file);
    EXPECT_FALSE(holdsAFont(file));
}

void addToUnpackedSize(std::string& f, int32_t change)
{
    putBigEndian32(f, kObjectType + 8,
                   bigEndian32(f, kObjectType + 8) + static_cast<uint32_t>(change));
}

INSTANTIATE_TEST_SUITE_P(
    Damage, CompressedFontEdits,
    ::testing::Values(
        Edit{{"packed contents overwritten with garbage"},
             [](std::string& f) {
                 f.replace(kPackedContents, std::string::npos,
                           vtest::damaged(f.substr(kPackedContents), vtest::Damage::Garbage));
             }},
        // The size is stored negated: one more unpacked byte is one less.
        Edit{{"unpacked size one byte larger"}, [](std::string& f) { addToUnpackedSize(f, -1); }},
        Edit{{"unpacked size one byte smaller"}, [](std::string& f) { addToUnpackedSize(f, 1); }},
        Edit{{"unpacked size the largest there is"},
             [](std::string& f) { putBigEndian32(f, kObjectType + 8, 0x80000001u); }},
        Edit{{"unpacked size with no negation"},
             [](std::string& f) { putBigEndian32(f, kObjectType + 8, 0x80000000u); }},
        Edit{{"packed contents taken as plain"},
             [](std::string& f) {
                 putBigEndian32(f, kObjectType + 8, bigEndian32(f, kObjectType + 4));
             }}),
    vtest::CaseName());

// Files with more after the font, as Allegro's datafile tools save them: each
// object through a chunk of its own, compressed or not, the whole file packed
// or not. A compressed object's chunk unpacks whatever follows it as well, so
// the check must read it no further than its size.
using vtest::DatafileObject;

DatafileObject compressed(DatafileObject object)
{
    object.compressed = true;
    return object;
}

// Contents that pack well, as most game data does, with some that do not.
DatafileObject dataObject(const std::string& name, std::size_t size, bool compressedObject)
{
    std::string contents(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        contents[i] = static_cast<char>(i % 64 < 48 ? 'a' + i / 64 % 26 : i * 37 >> 3);
    return DatafileObject{{{"NAME", name}}, "DATA", contents, compressedObject, {}};
}

std::vector<DatafileObject> fontThenInfo()
{
    return {compressed(vtest::gameFont()), vtest::editorInfo(true)};
}

std::vector<DatafileObject> twoFonts()
{
    return {compressed(vtest::gameFont()), compressed(vtest::gameFont())};
}

std::vector<DatafileObject> fontThenPlainData()
{
    return {compressed(vtest::gameFont()), dataObject("MAP", 5000, false)};
}

std::vector<DatafileObject> plainFontThenData()
{
    return {vtest::gameFont(), dataObject("MAP", 5000, true)};
}

std::vector<DatafileObject> everyObjectCompressed()
{
    return {compressed(vtest::gameFont()), dataObject("MAP", 5000, true), vtest::editorInfo(true)};
}

std::vector<DatafileObject> nestedThreeDeep()
{
    const DatafileObject innermost = vtest::nestedDatafile({compressed(vtest::gameFont())});
    const DatafileObject middle =
        compressed(vtest::nestedDatafile({innermost, dataObject("MAP", 2000, false)}));
    return {compressed(vtest::gameFont()),
            vtest::nestedDatafile(
                {dataObject("TILES", 3000, true), middle, dataObject("SCRIPT", 100, true)}),
            vtest::editorInfo(true)};
}

struct Shape : vtest::NamedCase {
    std::vector<DatafileObject> (*objects)();
    bool packedFile;
};

const Shape kValidShapes[] = {
    {{"compressed font then an editor's info object"}, fontThenInfo, false},
    {{"compressed font then a second compressed font"}, twoFonts, false},
    {{"compressed font then a plain data object"}, fontThenPlainData, false},
    {{"plain font then a compressed data object"}, plainFontThenData, false},
    {{"every object compressed, data and an editor's info object after the font"},
     everyObjectCompressed,
     false},
    {{"every object compressed in a packed file"}, everyObjectCompressed, true},
    {{"compressed font then datafiles nested three deep"}, nestedThreeDeep, false},
};

uint32_t idOf(const std::string& letters)
{
    return bigEndian32(letters, 0);
}

// Where what Allegro's loader made of a datafile differs from the objects
// written to it; "" when it does not.
std::string loadedDifferently(const DATAFILE* loaded, const std::vector<DatafileObject>& written,
                              const std::string& gameFontDrawn, const std::string& where = "")
{
    std::string differences;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const DatafileObject& object = written[i];
        const std::string at = where + "object " + std::to_string(i);
        if (loaded[i].type == DAT_END)
            return differences + at + " missing\n";
        if (static_cast<uint32_t>(loaded[i].type) != idOf(object.type)) {
            differences += at + " not of type " + object.type + "\n";
        } else if (object.type == "FILE") {
            differences += loadedDifferently(static_cast<const DATAFILE*>(loaded[i].dat),
                                             object.objects, gameFontDrawn, at + ", ");
        } else if (object.type == "FONT") {
            if (drawnCharacters(static_cast<FONT*>(loaded[i].dat)) != gameFontDrawn)
                differences += at + " draws differently from the game's font\n";
        } else if (std::string(static_cast<const char*>(loaded[i].dat),
                               static_cast<std::size_t>(loaded[i].size)) != object.contents) {
            differences += at + " holds other contents\n";
        }
    }
    if (loaded[written.size()].type != DAT_END)
        differences += where + "more objects than written\n";
    return differences;
}

std::string writtenShape(const Shape& shape)
{
    vtest::initAllegroHeadless();
    const std::string path = vtest::makeScratchDir("vexmoor-datafile") + "/shape.dat";
    EXPECT_TRUE(vtest::writeDatafile(path, shape.objects(), shape.packedFile));
    return path;
}

class ValidDatafile : public ::testing::TestWithParam<Shape> {};

TEST_P(ValidDatafile, IsAcceptedAndLoadsAsWritten)
{
    const std::string path = writtenShape(GetParam());
    const std::string file = vtest::readBytes(path);
    EXPECT_EQ(GetParam().packedFile ? "slh!" : "slh.", file.substr(0, 4));
    EXPECT_TRUE(datafileHoldsAFont(path.c_str()));

    DATAFILE* generated = load_datafile(VEXMOOR_GAME_DIR "/resource/res.dat");
    ASSERT_TRUE(generated != NULL);
    const std::string gameFontDrawn = drawnCharacters(static_cast<FONT*>(generated[0].dat));
    unload_datafile(generated);
    DATAFILE* loaded = load_datafile(path.c_str());
    ASSERT_TRUE(loaded != NULL);
    EXPECT_EQ(DAT_FONT, loaded[0].type);
    EXPECT_EQ("", loadedDifferently(loaded, GetParam().objects(), gameFontDrawn));
    unload_datafile(loaded);
}

TEST_P(ValidDatafile, EveryShorterCutIsRefused)
{
    // Cuts inside the objects after the font too: each must be whole.
    const std::string file = vtest::readBytes(writtenShape(GetParam()));
    ASSERT_GT(file.size(), 1000u);
    EXPECT_EQ(0, acceptedCuts(file));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ValidDatafile, ::testing::ValuesIn(kValidShapes),
                         vtest::CaseName());

// Datafiles nested one in another after the font. Allegro's reader goes
// through every enclosing level for each read, and recurses for each: a file
// nested without end made it, and the check before it, crash.
std::vector<DatafileObject> fontThenNested(int depth)
{
    DatafileObject nested = vtest::nestedDatafile({});
    for (int level = 1; level < depth; ++level)
        nested = vtest::nestedDatafile({nested});
    return {vtest::gameFont(), nested};
}

struct Nesting : vtest::NamedCase {
    int depth;
    bool accepted;
};

class NestedDatafile : public ::testing::TestWithParam<Nesting> {};

TEST_P(NestedDatafile, IsAcceptedUpToTheDeepestNesting)
{
    vtest::initAllegroHeadless();
    const std::string path = vtest::makeScratchDir("vexmoor-datafile") + "/nested.dat";
    ASSERT_TRUE(vtest::writeDatafile(path, fontThenNested(GetParam().depth)));
    EXPECT_EQ(GetParam().accepted, datafileHoldsAFont(path.c_str()));
    if (GetParam().accepted) {
        DATAFILE* loaded = load_datafile(path.c_str());
        ASSERT_TRUE(loaded != NULL);
        EXPECT_EQ(DAT_FONT, loaded[0].type);
        EXPECT_EQ(DAT_FILE, loaded[1].type);
        unload_datafile(loaded);
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, NestedDatafile,
                         ::testing::Values(Nesting{{"a few levels"}, 4, true},
                                           Nesting{{"the deepest allowed"}, kDeepestNesting, true},
                                           Nesting{
                                               {"one level deeper"}, kDeepestNesting + 1, false}),
                         vtest::CaseName());

TEST(NestedDatafile, NestedWithoutEndIsRefusedAtOnce)
{
    vtest::initAllegroHeadless();
    const std::string dir = vtest::makeScratchDir("vexmoor-datafile");
    // Written directly, as the chunk writer cannot hold that many open; the
    // same bytes as it writes for a shallow nesting.
    ASSERT_TRUE(vtest::writeDatafile(dir + "/chunked.dat", fontThenNested(5)));
    ASSERT_TRUE(vtest::writeDeeplyNestedDatafile(dir + "/direct.dat", 5));
    ASSERT_EQ(vtest::readBytes(dir + "/chunked.dat"), vtest::readBytes(dir + "/direct.dat"));

    // About a megabyte: the check took half a minute over it, and Allegro's
    // loader, given it then, crashed.
    const std::string path = dir + "/deep.dat";
    ASSERT_TRUE(vtest::writeDeeplyNestedDatafile(path, 60000));
    ASSERT_GT(vtest::readBytes(path).size(), 900000u);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(datafileHoldsAFont(path.c_str()));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took.count(), 2.0);
}

// What the objects state they unpack to, every level counted, is taken
// from a bound before anything is unpacked: a size stated past it, or sizes
// that nested datafiles multiply, cost neither the time nor the memory to
// unpack them.
DatafileObject plainData(std::size_t size)
{
    return dataObject("MAP", size, false);
}

std::size_t gameFontSize()
{
    return vtest::gameFont().contents.size();
}

struct UnpackedSize : vtest::NamedCase {
    std::vector<DatafileObject> (*objects)();
    bool accepted;
};

class UnpackedDatafile : public ::testing::TestWithParam<UnpackedSize> {};

TEST_P(UnpackedDatafile, IsAcceptedUpToTheBoundEveryLevelCounted)
{
    vtest::initAllegroHeadless();
    const std::string path = vtest::makeScratchDir("vexmoor-datafile") + "/unpacked.dat";
    ASSERT_TRUE(vtest::writeDatafile(path, GetParam().objects()));
    EXPECT_EQ(GetParam().accepted, datafileHoldsAFont(path.c_str()));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, UnpackedDatafile,
    ::testing::Values(UnpackedSize{{"the font then data coming exactly to the bound"},
                                   [] {
                                       return std::vector<DatafileObject>{
                                           vtest::gameFont(),
                                           plainData(kMostUnpacked - gameFontSize())};
                                   },
                                   true},
                      UnpackedSize{{"one byte past the bound"},
                                   [] {
                                       return std::vector<DatafileObject>{
                                           vtest::gameFont(),
                                           plainData(kMostUnpacked - gameFontSize() + 1)};
                                   },
                                   false},
                      UnpackedSize{{"half the bound in a nested datafile, counted at both levels"},
                                   [] {
                                       return std::vector<DatafileObject>{
                                           vtest::gameFont(), compressed(vtest::nestedDatafile(
                                                                  {plainData(kMostUnpacked / 2)}))};
                                   },
                                   false}),
    vtest::CaseName());

// A figure of this process's from /proc: the line `name` of `file`.
long procFigure(const char* file, const std::string& name)
{
    const std::string value = vtest::processField(getpid(), file, name);
    return value.empty() ? -1 : std::atol(value.c_str());
}

TEST(UnpackedDatafile, AFontOfZerosPastTheBoundIsRefusedAtOnceWithoutBeingKept)
{
    // The game's datafile, then a font of 64 MB of zeros stored compressed:
    // a file of 8 MB. The check read all of it and kept it before it
    // refused it, as it did the 400 MB of a 47 MB file, for seconds.
    vtest::initAllegroHeadless();
    const std::string path = vtest::makeScratchDir("vexmoor-datafile") + "/zeros.dat";
    {
        const DatafileObject zeros{{}, "FONT", std::string(64 << 20, '\0'), true, {}};
        ASSERT_TRUE(vtest::writeDatafile(path, {vtest::gameFont(), zeros}));
    }
    ASSERT_GT(vtest::readBytes(path).size(), 4u << 20);

    // Writing 5 to clear_refs starts the peak over from what is held now.
    {
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
    }
    const long peakBefore = procFigure("status", "VmHWM");  // kB
    const long readBefore = procFigure("io", "rchar");      // bytes read by the process
    ASSERT_GT(peakBefore, 0);
    ASSERT_GE(readBefore, 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(datafileHoldsAFont(path.c_str()));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took.count(), 1.0);
    // Not even unpacked to be dropped: the check reads the file no further
    // than the font's first block.
    EXPECT_LT(procFigure("io", "rchar") - readBefore, 256 * 1024) << "bytes read";
    EXPECT_LT(procFigure("status", "VmHWM") - peakBefore, 8 * 1024) << "kB more at the peak";
}

}  // namespace

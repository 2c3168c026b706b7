// The datafile check that start-up makes before handing "./resource/res.dat"
// to Allegro: the generated file passes, packed or not; every damaged form of
// it is refused, so that start-up reports it as a missing file.

#include <gtest/gtest.h>

#include <allegro.h>

#include <string>

#include "shell/DatafileCheck.h"
#include "tests/support/Damage.h"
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
    static const std::string path = vtest::makeScratchDir("vexmoor-datafile") + "/res.dat";
    vtest::writeBytes(path, file);
    return datafileHoldsAFont(path.c_str());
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
    int accepted = 0;
    for (std::size_t length = 0; length < file.size(); ++length) {
        if (holdsAFont(file.substr(0, length))) {
            ++accepted;
            ADD_FAILURE() << "a datafile cut to " << length << " of " << file.size() << " bytes passed";
        }
    }
    EXPECT_EQ(0, accepted);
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
    ::testing::Values(
        Edit{{"garbage of the same length"}, [](std::string& f) { f = vtest::damaged(f, vtest::Damage::Garbage); }},
        Edit{{"no objects"}, [](std::string& f) { putBigEndian32(f, kObjectCount, 0); }},
        Edit{{"more objects than the file holds"}, [](std::string& f) { putBigEndian32(f, kObjectCount, 2); }},
        Edit{{"first object not a font"}, [](std::string& f) { f.replace(kObjectType, 4, "DATA"); }},
        Edit{{"font range one character longer"},
             [](std::string& f) { putBigEndian32(f, kFontRangeEnd, 127); }},
        Edit{{"font range one character shorter"},
             [](std::string& f) { putBigEndian32(f, kFontRangeEnd, 125); }},
        Edit{{"object size past the end"},
             [](std::string& f) {
                 putBigEndian32(f, kObjectType + 4, 0x7fffffff);
                 putBigEndian32(f, kObjectType + 8, 0x7fffffff);
             }},
        Edit{{"object stored compressed"}, [](std::string& f) { putBigEndian32(f, kObjectType + 8, 0xffffff00u); }},
        Edit{{"property size past the end"}, [](std::string& f) { putBigEndian32(f, 20, 0x10000000); }},
        Edit{{"one glyph wider"}, [](std::string& f) { f[kFontRangeEnd + 4] = 0; f[kFontRangeEnd + 5] = 100; }}),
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

INSTANTIATE_TEST_SUITE_P(Kinds, DatafileOnDisk, ::testing::ValuesIn(vtest::everyDamage()), damageName);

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

}  // namespace

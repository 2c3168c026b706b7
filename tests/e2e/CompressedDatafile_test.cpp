// The real program started with a datafile whose font object is stored
// compressed on its own, as Allegro's datafile tools may store it, alone or
// followed by a datafile editor's info object: it takes the file without a
// message and shows the HUD's three lines in a round. A datafile nested
// without end, or one that unpacks to far more than any real one, is
// reported like a missing one, at no more memory than a normal start, and
// the game plays on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/DatafileCheck.h"
#include "tests/support/CompressedDatafile.h"
#include "tests/support/Damage.h"
#include "tests/support/E2e.h"
#include "tests/support/GameScreen.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TestSupport.h"

namespace {

using vtest::DatafileObject;

DatafileObject compressedFont()
{
    DatafileObject font = vtest::gameFont();
    font.compressed = true;
    return font;
}

struct Shape : vtest::NamedCase {
    std::vector<DatafileObject> (*objects)();
};

const Shape kShapes[] = {
    {{"font compressed"}, [] { return std::vector<DatafileObject>{compressedFont()}; }},
    {{"compressed font then an editor's info object"},
     [] {
         return std::vector<DatafileObject>{compressedFont(), vtest::editorInfo(true)};
     }},
};

class CompressedDatafile : public vtest::PlayedGame, public ::testing::WithParamInterface<Shape> {};

TEST_P(CompressedDatafile, TheGameShowsTheHudInARoundAndNoMessage)
{
    // The datafile is written through Allegro's packfile layer.
    vtest::initAllegroHeadless();
    const std::vector<DatafileObject> objects = GetParam().objects();
    std::string datafile;
    vtest::GameOptions options;
    options.prepare = [&datafile, &objects](const std::string& dir) {
        const std::string path = vtest::ownAsset(dir, "resource/res.dat");
        if (vtest::writeDatafile(path, objects))
            datafile = vtest::readBytes(path);
    };
    ASSERT_NO_FATAL_FAILURE(startGame("vexmoor-window-1024x768", options));
    // Written, and smaller than the generated file by what packing its
    // font saves.
    ASSERT_FALSE(datafile.empty());
    EXPECT_LT(datafile.size(), vtest::readBytes(VEXMOOR_GAME_DIR "/resource/res.dat").size() / 2);

    ASSERT_NO_FATAL_FAILURE(startRound());
    const vtest::Picture round = grab();
    EXPECT_TRUE(vtest::screen::showsHud(round)) << "no HUD lines: " << game_->keep(round, "round");

    const vtest::GameExit end = quit();
    EXPECT_TRUE(end.exited) << "did not quit on Escape: " << end.describe() << "\n" << end.output;
    EXPECT_EQ(0, end.status) << end.output;
    // No start-up message of any kind: each says "Error", "error" or "Cannot".
    EXPECT_EQ(std::string::npos, end.output.find("Error")) << end.output;
    EXPECT_EQ(std::string::npos, end.output.find("error")) << end.output;
    EXPECT_EQ(std::string::npos, end.output.find("Cannot")) << end.output;
}

INSTANTIATE_TEST_SUITE_P(Shapes, CompressedDatafile, ::testing::ValuesIn(kShapes),
                         vtest::CaseName());

// A datafile the check refuses, written over the game's.
struct Refused : vtest::NamedCase {
    bool (*write)(const std::string& path);
};

class RefusedDatafile : public vtest::PlayedGame, public ::testing::WithParamInterface<Refused> {};

// The peak memory of the game at its title, where start-up is over.
long peakAtTitle(vtest::GameRun& game)
{
    const std::string window = game.waitForWindow();
    game.waitForPicture(window, vtest::screen::showsTitle, vtest::kPatience);
    return game.peakMemoryKb();
}

TEST_P(RefusedDatafile, IsReportedAndTheGamePlaysOnAtNoMoreMemoryThanANormalStart)
{
    // Written through Allegro's packfile layer.
    vtest::initAllegroHeadless();
    bool written = false;
    vtest::GameOptions options;
    options.prepare = [&written](const std::string& dir) {
        written = GetParam().write(vtest::ownAsset(dir, "resource/res.dat"));
    };
    ASSERT_NO_FATAL_FAILURE(startGame("vexmoor-window-1024x768", options));
    ASSERT_TRUE(written);
    ASSERT_NO_FATAL_FAILURE(waitForTitle());
    const long peak = game_->peakMemoryKb();

    // Without the datafile's font a round has no HUD lines to wait for.
    // Escape quits only from a round: held with Space, which takes the
    // title on, it ends the program once a round has played a pass.
    const vtest::GameExit end = game_->quitFromAnywhere(window_);
    EXPECT_TRUE(end.exited) << "did not quit on Escape: " << end.describe() << "\n" << end.output;
    EXPECT_EQ(0, end.status) << end.output;
    EXPECT_NE(std::string::npos, end.output.find("Error Loading Datafile: res.dat")) << end.output;
    EXPECT_EQ(std::string::npos, end.output.find("Vorn Font creation error!")) << end.output;

    // A start with the generated datafile, on the same screen, for the
    // memory it takes: the check may add what it is allowed to unpack.
    vtest::GameRun normal(*server_, "vexmoor-window-1024x768");
    const long normalPeak = peakAtTitle(normal);
    ASSERT_GT(normalPeak, 0) << normal.diagnose();
    EXPECT_LT(peak, normalPeak + kMostUnpacked / 1024)
        << "kB at the title, against " << normalPeak << " kB of a normal start";
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedDatafile,
    ::testing::Values(
        // Allegro's loader crashes on it, and the check before it took half
        // a minute.
        Refused{
            {"the game's font then datafiles nested 60,000 deep"},
            [](const std::string& path) { return vtest::writeDeeplyNestedDatafile(path, 60000); }},
        // 47 MB that unpack to 400 MB: the check held start-up for seconds
        // and took 600 MB before it refused the file.
        Refused{{"the game's font then a compressed font of 400 MB of zeros"},
                [](const std::string& path) {
                    const DatafileObject zeros{{}, "FONT", std::string(400 << 20, '\0'), true, {}};
                    return vtest::writeDatafile(path, {vtest::gameFont(), zeros});
                }}),
    vtest::CaseName());

}  // namespace

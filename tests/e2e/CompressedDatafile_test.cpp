// The real program started with a datafile whose font object is stored
// compressed on its own, as Allegro's datafile tools may store it, alone or
// followed by a datafile editor's info object: it takes the file without a
// message and shows the HUD's three lines in a round. A datafile nested
// without end is reported like a missing one, and the game plays on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

class NestedDatafile : public vtest::PlayedGame {};

TEST_F(NestedDatafile, NestedWithoutEndIsReportedAndTheGamePlaysOn)
{
    // The game's font, then datafiles nested 60,000 deep: Allegro's loader
    // crashes on it, and the check before it took half a minute.
    bool written = false;
    vtest::GameOptions options;
    options.prepare = [&written](const std::string& dir) {
        written = vtest::writeDeeplyNestedDatafile(vtest::ownAsset(dir, "resource/res.dat"), 60000);
    };
    ASSERT_NO_FATAL_FAILURE(startGame("vexmoor-window-1024x768", options));
    ASSERT_TRUE(written);
    ASSERT_NO_FATAL_FAILURE(waitForTitle());

    // Without the datafile's font a round has no HUD lines to wait for.
    // Escape quits only from a round: held with Space, which takes the
    // title on, it ends the program once a round has played a pass.
    const vtest::GameExit end = game_->quitFromAnywhere(window_);
    EXPECT_TRUE(end.exited) << "did not quit on Escape: " << end.describe() << "\n" << end.output;
    EXPECT_EQ(0, end.status) << end.output;
    EXPECT_NE(std::string::npos, end.output.find("Error Loading Datafile: res.dat")) << end.output;
    EXPECT_EQ(std::string::npos, end.output.find("Vorn Font creation error!")) << end.output;
}

}  // namespace

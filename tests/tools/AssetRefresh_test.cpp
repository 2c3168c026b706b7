// The build's rule that keeps the generated assets of a game directory up to
// date (tools/RefreshAssets.cmake), run as the build runs it, with a small
// stand-in generator that counts its runs.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "tests/support/NamedCase.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Replaces the file's content with the text as given; the temporary stream closes at the end of
// the statement, so the bytes are on disk before the next command reads them.
void write(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string read(const fs::path& path)
{
    // A missing file gives a failed stream and so an empty string, which generatorRuns then counts
    // as zero runs.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Public, so that the table's changes below can reach the directory.
class AssetRefresh : public ::testing::Test {
public:
    void SetUp() override
    {
        // Belongs to the running test: removed when it passes and kept, with its path printed,
        // when it fails.
        root = vtest::makeScratchDir("vexmoor-refresh");
        game = root / "game";
        fs::create_directories(game);
        // An executable beside the assets, as in the build's game directory.
        write(game / "vexmoor-window-1024x768", "program");
        // The empty version line is the baseline; the "generator changed" case prepends a comment
        // line, so only the script's bytes differ.
        writeGenerator("");
    }

    // A generator that writes two assets in two directories; it fails, having
    // written one, while a file named "fail" lies beside it.
    void writeGenerator(const std::string& version)
    {
        // The run is logged before the fail check, so a failed run is counted too.
        const fs::path script = root / "generate.sh";
        write(script, "#!/bin/sh\n" + version + "echo run >> '" + (root / "runs").string() + "'\n" +
                          "mkdir -p \"$1/Ships\" \"$1/sfx\"\n"
                          "printf ship > \"$1/Ships/Ship.bmp\"\n"
                          "[ -e '" +
                          (root / "fail").string() +
                          "' ] && exit 3\n"
                          "printf boom > \"$1/sfx/explode1.wav\"\n"
                          "exit 0\n");
        // The script must be executable for the rule to run it by its path.
        chmod(script.c_str(), 0755);
    }

    // Runs the rule; returns its exit status.
    int refresh()
    {
        // CMake runs the rule in script mode (-P) with paths in single quotes; its output goes to
        // "log", so a failed assertion can show it.
        const std::string command = "\"" VEXMOOR_CMAKE_COMMAND "\" -DGENERATOR='" +
                                    (root / "generate.sh").string() + "' -DGAME_DIR='" +
                                    game.string() + "' -DMANIFEST='" +
                                    (root / "game-assets.manifest").string() +
                                    "' -P '" VEXMOOR_SOURCE_DIR "/tools/RefreshAssets.cmake' > '" +
                                    (root / "log").string() + "' 2>&1";
        // A command that ended other than by exit, such as by a signal, gives -1, which fails
        // every check for zero.
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    int generatorRuns()
    {
        const std::string runs = read(root / "runs");
        // Each run appends "run\n", so two runs give 2.
        return static_cast<int>(std::count(runs.begin(), runs.end(), '\n'));
    }

    void expectAssetsAsGenerated()
    {
        EXPECT_EQ("ship", read(game / "Ships/Ship.bmp"));
        EXPECT_EQ("boom", read(game / "sfx/explode1.wav"));
    }

    fs::path root;
    fs::path game;
};

// change is applied between the first and second refresh; regenerates says whether that second
// refresh must run the generator again.
struct RefreshCase : vtest::NamedCase {
    std::function<void(AssetRefresh&)> change;
    bool regenerates;
};

// Parameterised form of the fixture, sharing its SetUp and helpers.
class AssetRefreshAfter : public AssetRefresh, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(AssetRefreshAfter, RegeneratesExactlyWhenTheGeneratorOrAnAssetChanged)
{
    ASSERT_EQ(0, refresh()) << read(root / "log");
    ASSERT_EQ(1, generatorRuns()) << "a first build generates everything";
    expectAssetsAsGenerated();

    // The change works through the fixture's public paths, which is why the class is public.
    GetParam().change(*this);
    ASSERT_EQ(0, refresh()) << read(root / "log");
    // The first build ran once, so 2 means the generator ran again and 1 means it was skipped.
    EXPECT_EQ(GetParam().regenerates ? 2 : 1, generatorRuns()) << read(root / "log");
    expectAssetsAsGenerated();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, AssetRefreshAfter,
    ::testing::Values(
        RefreshCase{{"nothing"}, [](AssetRefresh&) {}, false},
        RefreshCase{{"an asset deleted"},
                    [](AssetRefresh& fixture) { fs::remove(fixture.game / "sfx/explode1.wav"); },
                    true},
        RefreshCase{{"an asset directory deleted"},
                    [](AssetRefresh& fixture) { fs::remove_all(fixture.game / "Ships"); },
                    true},
        // Same size, other bytes.
        RefreshCase{{"an asset changed"},
                    [](AssetRefresh& fixture) { write(fixture.game / "Ships/Ship.bmp", "shiq"); },
                    true},
        RefreshCase{{"the generator changed"},
                    [](AssetRefresh& fixture) { fixture.writeGenerator("# a new version\n"); },
                    true},
        RefreshCase{
            {"the record of the last run lost"},
            [](AssetRefresh& fixture) { fs::remove(fixture.root / "game-assets.manifest"); },
            true},
        RefreshCase{{"an executable beside the assets changed"},
                    [](AssetRefresh& fixture) {
                        // A file the generator never wrote is not among what the rule watches, so
                        // rewriting it must not regenerate.
                        write(fixture.game / "vexmoor-window-1024x768", "rebuilt");
                    },
                    false}),
    vtest::CaseName());

TEST_F(AssetRefresh, AFailedRunFailsTheBuildAndTheNextBuildRunsTheGeneratorAgain)
{
    ASSERT_EQ(0, refresh()) << read(root / "log");
    fs::remove_all(game / "Ships");
    fs::remove(game / "sfx/explode1.wav");
    write(root / "fail", "");
    // The generator writes Ship.bmp before it exits with 3, so the rule must fail the build even
    // with one asset back in place.
    EXPECT_NE(0, refresh());
    EXPECT_NE(std::string::npos, read(root / "log").find("The asset generator failed (3)"))
        << read(root / "log");

    fs::remove(root / "fail");
    // After a failed run the rule must not count the assets as up to date: runs are 1 first, 2
    // failed, 3 here.
    ASSERT_EQ(0, refresh()) << read(root / "log");
    EXPECT_EQ(3, generatorRuns());
    expectAssetsAsGenerated();
}

}  // namespace

// Every asset file of the game damaged in each of four ways (missing, empty,
// cut to half its length, overwritten with garbage of the same length): the
// real windowed program starts (stand-in message box, no sound card), shows
// exactly the messages that the failed load of that file reports, and no
// other, runs its title and, after Space, a round with the thing missing or
// drawn plain, and quits with status 0 on Escape: no crash, no hang, and, in
// the sanitizer build, no sanitizer report. The title never reads Escape, so
// a quit on Escape also shows that the round was reached.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Damage.h"
#include "tests/support/E2e.h"
#include "tests/support/NamedCase.h"

namespace {

using vtest::DisplayServer;
using vtest::GameExit;
using vtest::GameOptions;
using vtest::GameRun;

struct Asset : vtest::NamedCase {
    const char* file;                   // relative to the game directory
    std::vector<std::string> messages;  // what its failed load reports, in order
    // Allegro's BMP reader takes a file cut short as a whole picture, its
    // missing rows filled in (it reads nothing outside the file: checked
    // under valgrind): the load does not fail, so nothing is reported, and
    // the picture is drawn as read.
    bool cutFileLoads;
};

std::vector<std::string> sheet(const char* path)
{
    return {std::string("Error Loading Bitmap: ") + path};
}
std::vector<std::string> picture(const char* path)
{
    return {"Error Loading Bitmap!", path};
}
std::vector<std::string> explosion(const char* path)
{
    return {std::string("Can't find ") + path};
}

const Asset kAssets[] = {
    {{"ship sheet"}, "Ships/Ship.bmp", sheet("./Ships/Ship.bmp"), true},
    {{"particle sheet"}, "Particles/Particles.bmp", sheet("./Particles/Particles.bmp"), true},
    {{"bullet sheet"}, "Projectiles/Bullets.bmp", sheet("./Projectiles/Bullets.bmp"), true},
    {{"crawler sheet"}, "enemies/crawler.bmp", sheet("./enemies/crawler.bmp"), true},
    {{"space flyer sheet"}, "enemies/spaceflyer.bmp", sheet("./enemies/spaceflyer.bmp"), true},
    {{"ufo sheet"}, "enemies/UFO.bmp", sheet("./enemies/UFO.bmp"), true},
    {{"red sheet"}, "enemies/red.bmp", sheet("./enemies/red.bmp"), true},
    {{"star mine sheet"}, "enemies/starmine.bmp", sheet("./enemies/starmine.bmp"), true},
    {{"snake boss sheet"}, "enemies/snakeboss.bmp", sheet("./enemies/snakeboss.bmp"), true},
    {{"pickup sheet"}, "pickups/pickups.bmp", sheet("./pickups/pickups.bmp"), true},
    {{"asteroid picture"}, "Asteroids/Asteroid.bmp", picture("./Asteroids/Asteroid.bmp"), true},
    {{"nebula picture"}, "Background/nebula2000.bmp", picture("./Background/nebula2000.bmp"), true},
    {{"far earth picture"}, "Background/earthfar.bmp", picture("./Background/earthfar.bmp"), true},
    {{"near earth picture"},
     "Background/earthnear.bmp",
     picture("./Background/earthnear.bmp"),
     true},
    {{"level picture"},
     "Background/bg_level_small.bmp",
     picture("./Background/bg_level_small.bmp"),
     true},
    {{"title picture"}, "title/title.bmp", picture("title/title.bmp"), true},
    {{"first explosion sample"}, "sfx/explode1.wav", explosion("./sfx/explode1.wav"), false},
    {{"second explosion sample"}, "sfx/explode2.wav", explosion("./sfx/explode2.wav"), false},
    {{"third explosion sample"}, "sfx/explode3.wav", explosion("./sfx/explode3.wav"), false},
    {{"fourth explosion sample"}, "sfx/explode4.wav", explosion("./sfx/explode4.wav"), false},
    {{"blaster sample"}, "sfx/plyshoot.wav", {}, false},
    {{"missile sample"}, "sfx/missile.wav", {}, false},
    {{"pickup sample"}, "sfx/pickup.wav", {}, false},
    {{"enemy shot sample"}, "sfx/eshoot.wav", {}, false},
    {{"laser sample"}, "sfx/laser.wav", {}, false},
    {{"music"}, "Music/shopping.XM", {}, false},
    {{"datafile"}, "resource/res.dat", {"Error Loading Datafile: res.dat"}, false},
};

// The lines of the program's output that are not the sound library's own
// chatter about a missing sound card.
std::vector<std::string> messageLines(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.rfind("ALSA lib", 0) != 0)
            lines.push_back(line);
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines)
        text += "[" + l + "]\n";
    return text;
}

class DamagedAsset : public ::testing::TestWithParam<Asset> {};

TEST_P(DamagedAsset, IsReportedAndTheGamePlaysOnAndQuits)
{
    const Asset& asset = GetParam();
    std::unique_ptr<DisplayServer> server = DisplayServer::startXvfb(1280, 1024);
    for (vtest::Damage damage : vtest::everyDamage()) {
        SCOPED_TRACE(std::string(asset.file) + " " + vtest::describe(damage));
        GameOptions options;
        const std::string file = asset.file;
        options.prepare = [file, damage](const std::string& dir) {
            vtest::damageAsset(dir, file, damage);
        };
        GameRun game(*server, "vexmoor-window-1024x768", options);
        const std::string window = game.waitForWindow();
        if (window.empty()) {
            ADD_FAILURE() << "no window\n" << game.diagnose();
            continue;
        }
        // Escape quits only from a round: held together with Space, which
        // takes the title on, it ends the program once a round has played a
        // pass, however slowly the game gets there.
        EXPECT_TRUE(game.running()) << "ended before Escape\n" << game.diagnose();
        const GameExit end = game.quitFromAnywhere(window);
        EXPECT_TRUE(end.exited) << "did not quit on Escape: " << end.describe() << "\n"
                                << end.output;
        EXPECT_EQ(0, end.status) << end.output;
        const bool loads = damage == vtest::Damage::CutInHalf && asset.cutFileLoads;
        EXPECT_EQ(joined(loads ? std::vector<std::string>() : asset.messages),
                  joined(messageLines(end.output)));
        EXPECT_EQ(std::string::npos, end.output.find("Sanitizer")) << end.output;
        EXPECT_EQ(std::string::npos, end.output.find("runtime error")) << end.output;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFile, DamagedAsset, ::testing::ValuesIn(kAssets), vtest::CaseName());

}  // namespace

#include "tests/reliability/GameDriver.h"

#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include <allegro.h>

#include "shell/Startup.h"
#include "tests/reliability/WorldRecord.h"

namespace vtest {

KeyTap::~KeyTap()
{
    if (releaser_.joinable())
        releaser_.join();
}

void KeyTap::tap(int scancode)
{
    if (releaser_.joinable())
        releaser_.join();
    key[scancode] = 1;
    releaser_ = std::thread([scancode] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        key[scancode] = 0;
    });
}

GameDriver::GameDriver()
{
    // Every asset path of the game is relative to the working directory.
    if (chdir(VEXMOOR_GAME_DIR) != 0)
        throw std::runtime_error("no game directory " VEXMOOR_GAME_DIR);
    // Start-up's fonts, so that the HUD and the debug lines are drawn; made
    // once, as start-up makes them once.
    static bool fontsLoaded = false;
    if (!fontsLoaded) {
        loadFonts();
        fontsLoaded = true;
    }
    releaseAllKeys();
    g_endCountdown = 0.0f;
    g_musicPlayer = NULL;
    restartRand();
    resetRandCalls();
    game_.reset(new Game());
}

GameDriver::~GameDriver()
{
    // What the exit path frees, so that the next game of the process starts
    // from no music, as main's does.
    stopAndUnloadMusic();
    game_.reset();
    releaseAllKeys();
}

bool GameDriver::playRound(const std::function<void()>& beforePass, const std::function<bool()>& afterEachPass)
{
    Game& g = *game_;
    // The title would only draw and wait for Space; the music it frees is
    // stopped here instead.
    al_stop_duh(g_musicPlayer);
    g_musicPlayer = NULL;
    setUpRound(g);
    for (;;) {
        beforePass();
        runPass(g);
        if (!afterEachPass())
            return false;
        if (afterPass() != AfterPass::NextPass)
            return true;
    }
}

}  // namespace vtest

#include "tests/reliability/GameDriver.h"

#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include <allegro.h>
#include <alleggl.h>

#include "shell/Startup.h"
#include "tests/reliability/WorldRecord.h"
#include "tests/support/TestSupport.h"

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
    if (getcwd(previousDir_, sizeof previousDir_) == NULL)
        previousDir_[0] = '\0';
    // Every asset path of the game is relative to the working directory.
    if (chdir(VEXMOOR_GAME_DIR) != 0)
        throw std::runtime_error("no game directory " VEXMOOR_GAME_DIR);
    // Start-up's file layer for DUMB, which the music's load reads through,
    // and its fonts, so that the HUD and the debug lines are drawn.
    dumb_register_stdfiles();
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
    // The world's state never depends on its pixels: a small viewport keeps
    // every draw call and its state changes while cutting the software
    // rasteriser's fill, which is most of a pass's time.
    glGetIntegerv(GL_VIEWPORT, viewport_);
    glViewport(0, 0, 256, 192);
}

GameDriver::~GameDriver()
{
    al_stop_duh(g_musicPlayer);
    g_musicPlayer = NULL;
    unload_duh(g_music);
    g_music = NULL;
    game_.reset();
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    releaseAllKeys();
    if (previousDir_[0] != '\0' && chdir(previousDir_) != 0) {
        // Nothing else to go back to; the next test sets its own directory.
    }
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

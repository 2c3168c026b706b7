#include "driver/GameDriver.h"

#include <unistd.h>

#include <stdexcept>

#include <allegro.h>
#include <aldumb.h>

#include "driver/ThreadClock.h"
#include "shell/Game.h"
#include "shell/RoundLoop.h"
#include "shell/Startup.h"

namespace drive {

KeyTap::KeyTap(int scancode)
{
    key[scancode] = 1;
    const ThreadCpuClock gameThread;
    releaser_ = std::thread([scancode, gameThread] {
        // Far more than starting this thread costs the game's.
        gameThread.waitUntilSpent(0.02);
        key[scancode] = 0;
    });
}

KeyTap::~KeyTap()
{
    releaser_.join();
}

GameDriver::GameDriver(StartUp startUp, const std::string& gameDir)
{
    if (chdir(gameDir.c_str()) != 0)
        throw std::runtime_error("cannot enter the game directory " + gameDir);
    if (startUp == StartUp::Whole) {
        initGame();
    } else {
        dumb_register_stdfiles();
        static bool fontsMade = false;
        if (!fontsMade) {
            loadFonts();
            fontsMade = true;
        }
    }
    // What an earlier game of the process may have left behind.
    releaseAllKeys();
    g_endCountdown = 0.0f;
    g_musicPlayer = NULL;
    restartRand();
    game_.reset(new Game());
}

GameDriver::~GameDriver()
{
    // As the exit path frees it, so that the next game of the process starts
    // from no music, as main's does.
    stopAndUnloadMusic();
    game_.reset();
    releaseAllKeys();
}

void GameDriver::letScriptedPlayerPlay(uint32_t seed)
{
    player_.emplace(seed);
}

void GameDriver::keepShipAlive()
{
    shipKeptAlive_ = true;
}

void GameDriver::startRound()
{
    al_stop_duh(g_musicPlayer);
    g_musicPlayer = NULL;
    setUpRound(*game_);
}

void GameDriver::holdKeys()
{
    if (player_)
        player_->pressKeys();
}

void GameDriver::updateHalf()
{
    ::updatePass(*game_);
    if (shipKeptAlive_)
        game_->ship.life = 100;
}

void GameDriver::drawnPass(const std::function<void(PassPoint)>& at)
{
    auto reach = [&at](PassPoint point) {
        if (at)
            at(point);
    };
    holdKeys();
    reach(PassPoint::KeysHeld);
    updateHalf();
    reach(PassPoint::Updated);
    // The draw half's steps one by one, for the key A of the pass.
    beginFrame(*game_);
    readDebugKeysOfPass();
    drawWorld(*game_);
    drawScreen(*game_);
    reach(PassPoint::Drawn);
    countDownRound(*game_);
    reach(PassPoint::CountedDown);
    finishFrame();
    reach(PassPoint::Shown);
}

void GameDriver::updatePass()
{
    holdKeys();
    updateHalf();
    countDownRound(*game_);
}

int GameDriver::fastForwardTo(float clock)
{
    int passes = 0;
    while (game_->schedule.clock < clock && !roundOver()) {
        updatePass();
        ++passes;
    }
    return passes;
}

bool GameDriver::roundOver() const
{
    return afterPass() != AfterPass::NextPass;
}

void GameDriver::pressKeyA()
{
    KeyTap a(KEY_A);
    readDebugKeys(*game_);
}

void GameDriver::tapKeyA()
{
    keyAAtNextRead_ = true;
}

void GameDriver::readDebugKeysOfPass()
{
    if (!keyAAtNextRead_) {
        readDebugKeys(*game_);
        return;
    }
    keyAAtNextRead_ = false;
    KeyTap a(KEY_A);
    readDebugKeys(*game_);
}

bool GameDriver::playRound(const std::function<void()>& beforePass,
                           const std::function<bool()>& afterEachPass)
{
    startRound();
    for (;;) {
        drawnPass([&beforePass](PassPoint point) {
            if (point == PassPoint::KeysHeld)
                beforePass();
        });
        if (!afterEachPass())
            return false;
        if (roundOver())
            return true;
    }
}

}  // namespace drive

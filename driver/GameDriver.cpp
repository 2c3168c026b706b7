#include "driver/GameDriver.h"

#include <unistd.h>

#include <stdexcept>

#include <allegro.h>
#include <aldumb.h>

#include "driver/ThreadClock.h"
#include "shell/Game.h"
#include "shell/QuitRequest.h"
#include "shell/RoundLoop.h"
#include "shell/Startup.h"

namespace drive {

KeyTap::KeyTap(int scancode) : scancode_(scancode)
{
    key[scancode] = 1;
    const ThreadCpuClock gameThread;
    releaser_ = std::thread([this, gameThread] {
        // Far more than starting this thread costs the game's. A read that
        // has returned with the key still down did not wait for it, and
        // will not.
        if (gameThread.waitUntilSpent(0.02, [this] { return readReturned_.load(); })) {
            key[scancode_] = 0;
            letGoByReleaser_ = true;
        }
    });
}

bool KeyTap::finish()
{
    if (releaser_.joinable()) {
        readReturned_.store(true);
        releaser_.join();
        key[scancode_] = 0;
    }
    return letGoByReleaser_;
}

KeyTap::~KeyTap()
{
    finish();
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

bool GameDriver::pressKeyA()
{
    return readDebugKeysWithKeyA();
}

void GameDriver::tapKeyA()
{
    keyAAtNextRead_ = true;
    lastTapTaken_ = false;
}

void GameDriver::readDebugKeysOfPass()
{
    if (!keyAAtNextRead_) {
        readDebugKeys(*game_);
        return;
    }
    keyAAtNextRead_ = false;
    readDebugKeysWithKeyA();
}

bool GameDriver::readDebugKeysWithKeyA()
{
    KeyTap a(KEY_A);
    readDebugKeys(*game_);
    // A quit that came while the game waited ends the wait without the
    // swarm, whoever let go of the key.
    lastTapTaken_ = a.finish() && !quitRequested();
    return lastTapTaken_;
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

#include "driver/ScriptedPlayer.h"

#include <allegro.h>

namespace drive {

ScriptedPlayer::ScriptedPlayer(uint32_t seed)
    : state_(seed != 0 ? seed : 1), passesLeft_(0), quietPasses_(0), horizontal_(0), vertical_(0)
{
}

// xorshift32: small, fast and independent of the C library's rand.
uint32_t ScriptedPlayer::next()
{
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

void ScriptedPlayer::pressKeys()
{
    if (passesLeft_ <= 0) {
        horizontal_ = static_cast<int>(next() % 3) - 1;
        vertical_ = static_cast<int>(next() % 3) - 1;
        passesLeft_ = 20 + static_cast<int>(next() % 60);
        // The ship turns only while no fire key is held: a short pause in
        // the firing lets it face the way it now flies.
        quietPasses_ = 2;
    }
    --passesLeft_;
    key[KEY_LEFT] = horizontal_ < 0;
    key[KEY_RIGHT] = horizontal_ > 0;
    key[KEY_DOWN] = vertical_ < 0;
    key[KEY_UP] = vertical_ > 0;
    key[KEY_LCONTROL] = quietPasses_ > 0 ? 0 : 1;
    if (quietPasses_ > 0)
        --quietPasses_;
}

void ScriptedPlayer::releaseKeys()
{
    key[KEY_LEFT] = key[KEY_RIGHT] = key[KEY_DOWN] = key[KEY_UP] = 0;
    key[KEY_LCONTROL] = 0;
}

}  // namespace drive

#include "tests/support/TestGame.h"

#include <allegro.h>
#include <aldumb.h>

#include <cassert>

#include "shell/RoundLoop.h"
#include "tests/support/Cases.h"
#include "tests/support/TestSupport.h"

namespace vtest {

namespace {

TestGame* g_recording = nullptr;

// The sample slot and volume the bank plays for each cue; together they name
// the cue again.
struct CueSound {
    int cue;
    int slot;
    int volume;
};
const CueSound kCueSounds[] = {
    {SoundCue::Explode1, 0, 50}, {SoundCue::Explode2, 1, 100},     {SoundCue::Explode3, 2, 50},
    {SoundCue::Explode4, 3, 50}, {SoundCue::Missile, 5, 50},       {SoundCue::PlayerShot, 4, 10},
    {SoundCue::Pickup, 8, 128},  {SoundCue::BigExplosion, 3, 200}, {SoundCue::EnemyShot, 6, 128},
    {SoundCue::Laser, 7, 30},
};

// Distinct addresses for the empty slots; never read as samples.
char g_standIns[SoundBank::kSamples];

int recordPlay(const SAMPLE* sample, int volume, int, int, int)
{
    int slot = -1;
    for (int i = 0; i < SoundBank::kSamples; ++i) {
        if (g_recording->sounds.samples[i] == sample)
            slot = i;
    }
    int cue = -1;
    for (const CueSound& c : kCueSounds) {
        if (c.slot == slot && c.volume == volume)
            cue = c.cue;
    }
    g_recording->cues.push_back(cue);
    return 0;
}

}  // namespace

LibrariesStarted::LibrariesStarted()
{
    if (system_driver == NULL)
        initAllegroHeadless();
    dumb_register_stdfiles();
}

TestGame::TestGame()
{
    assert(g_recording == nullptr && "one TestGame at a time");
    for (int i = 0; i < SoundBank::kSamples; ++i) {
        if (sounds.samples[i] == NULL)
            sounds.samples[i] = reinterpret_cast<SAMPLE*>(&g_standIns[i]);
    }
    g_recording = this;
    savedPlay_ = SoundBank::playSample;
    SoundBank::playSample = recordPlay;
}

TestGame::~TestGame()
{
    SoundBank::playSample = savedPlay_;
    g_recording = nullptr;
    // What the exit path frees, so that the next game of the process starts
    // from no music, as main's does.
    stopAndUnloadMusic();
}

void TestGame::updateShipOnly()
{
    ship.handleInput();
    ship.update(0.1f);
}

std::vector<Projectile*> TestGame::projectileList() const
{
    return walkList(projectiles.first, projectiles.last, projectiles.count);
}

}  // namespace vtest

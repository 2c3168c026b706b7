#ifndef VEXMOOR_TESTS_WORLD_ENEMYRIG_H
#define VEXMOOR_TESTS_WORLD_ENEMYRIG_H

// The objects an enemy works with, built and wired as main does, without a
// display: the sheets and samples are missing, their messages are swallowed
// by the capture. Sound plays are recorded by cue instead of played.

#include <allegro.h>

#include <vector>

#include "engine/Bounds.h"
#include "engine/ParticleList.h"
#include "engine/SoundBank.h"
#include "tests/support/TestSupport.h"
#include "world/CollisionSystem.h"
#include "world/EnemyManager.h"
#include "world/HomingTargeter.h"
#include "world/PickupList.h"
#include "world/PlayerShip.h"
#include "world/ProjectileManager.h"
#include "world/SpawnSchedule.h"

namespace vtest {

// The cues played since the rig was built, in order.
inline std::vector<int>& playedCues()
{
    static std::vector<int> cues;
    return cues;
}

// Headless Allegro unless a drawing test has already opened a window.
struct AllegroStarted {
    AllegroStarted()
    {
        if (system_driver == NULL)
            initAllegroHeadless();
    }
};

struct EnemyRig {
    AllegroStarted allegro;
    PlayerShip ship;
    ParticleList effects;
    ProjectileManager projectiles;
    EnemyManager enemies;
    Bounds bounds;
    CollisionSystem collisions;
    SpawnSchedule schedule;
    HomingTargeter targeter;
    PickupList pickups;
    SoundBank sounds;
    SoundBank::PlaySampleFunction savedPlay;

    EnemyRig() : ship("./Ships/Ship.bmp")
    {
        bounds.width = 8.33f;
        bounds.height = 2.0f;
        bounds.wrapX = 0;

        ship.bounds = &bounds;
        ship.projectiles = &projectiles;
        ship.particles = &effects;
        effects.bounds = &bounds;
        projectiles.bounds = &bounds;
        enemies.bounds = &bounds;
        enemies.target = &ship.pos;
        enemies.particles = &effects;
        enemies.projectiles = &projectiles;
        enemies.pickups = &pickups;
        enemies.sounds = &sounds;
        collisions.projectiles = &projectiles;
        collisions.enemies = &enemies;
        collisions.player = &ship;
        collisions.particles = &effects;
        collisions.pickups = &pickups;
        collisions.sounds = &sounds;
        schedule.enemies = &enemies;
        targeter.projectiles = &projectiles;
        targeter.enemies = &enemies;
        pickups.particles = &effects;
        ship.armament.sounds = &sounds;
        ship.pos = Vec2(1.0f, 1.0f);

        // Every slot gets a stand-in sample, so every cue reaches the play
        // call, which records it.
        for (int i = 0; i < SoundBank::kSamples; ++i)
            sounds.samples[i] = reinterpret_cast<SAMPLE*>(&fakeSamples()[i]);
        savedPlay = SoundBank::playSample;
        SoundBank::playSample = recordPlay;
        playedCues().clear();
        clearMessages();
    }

    ~EnemyRig()
    {
        SoundBank::playSample = savedPlay;
        enemies.clear();
        projectiles.clear();
        effects.clear();
        pickups.clear();
        schedule.clear();
    }

    // The newest enemy of a kind, past its warm-up.
    template <class Kind>
    Kind* spawnActive(int kind, float x, float y)
    {
        enemies.spawn(kind, x, y);
        enemies.last->delay = 0.0f;
        return dynamic_cast<Kind*>(enemies.last);
    }

    // Back from (slot, volume) to the cue; the bank's own table, inverted.
    static int recordPlay(const SAMPLE* sample, int volume, int, int, int)
    {
        static const int kSlotOfCue[11] = {-1, 0, 1, 2, 3, 5, 4, 8, 3, 6, 7};
        static const int kVolumeOfCue[11] = {0, 50, 100, 50, 50, 50, 10, 128, 200, 128, 30};
        const int slot = static_cast<int>(reinterpret_cast<const char*>(sample) - fakeSamples());
        int cue = -1;
        for (int c = 1; c <= 10; ++c) {
            if (kSlotOfCue[c] == slot && kVolumeOfCue[c] == volume)
                cue = c;
        }
        playedCues().push_back(cue);
        return 0;
    }

    static char* fakeSamples()
    {
        static char samples[SoundBank::kSamples];
        return samples;
    }
};

}  // namespace vtest

#endif

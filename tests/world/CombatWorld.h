#ifndef VEXMOOR_TESTS_WORLD_COMBATWORLD_H
#define VEXMOOR_TESTS_WORLD_COMBATWORLD_H

// The ship, its weapons and the lists they work on, wired as the game wires
// them, for the combat tests. Header only: each test executable includes it
// from its own test files.

#include <allegro.h>

#include <memory>
#include <vector>

#include "engine/Bounds.h"
#include "engine/ParticleList.h"
#include "engine/SoundBank.h"
#include "world/CollisionSystem.h"
#include "world/EnemyManager.h"
#include "world/HomingTargeter.h"
#include "world/PickupList.h"
#include "world/PlayerShip.h"
#include "world/ProjectileManager.h"

namespace combat {

// What the sound bank would have started: its slot and volume, which together
// name the cue.
struct PlayedCue {
    int slot;
    int volume;
};

inline std::vector<PlayedCue>& playedCues() {
    static std::vector<PlayedCue> cues;
    return cues;
}

inline SoundBank*& recordingBank() {
    static SoundBank* bank = nullptr;
    return bank;
}

inline int recordPlay(const SAMPLE* sample, int volume, int, int, int) {
    int slot = -1;
    for (int i = 0; i < SoundBank::kSamples; ++i) {
        if (recordingBank()->samples[i] == sample) slot = i;
    }
    playedCues().push_back(PlayedCue{slot, volume});
    return 0;
}

// The slots and volumes of the cues these tests listen for.
inline int cueOf(PlayedCue c) {
    if (c.slot == 5 && c.volume == 50) return SoundCue::Missile;
    if (c.slot == 4 && c.volume == 10) return SoundCue::PlayerShot;
    if (c.slot == 8 && c.volume == 128) return SoundCue::Pickup;
    if (c.slot == 3 && c.volume == 200) return SoundCue::BigExplosion;
    return -1;
}

inline std::vector<int> cuesPlayed() {
    std::vector<int> cues;
    for (PlayedCue c : playedCues()) cues.push_back(cueOf(c));
    return cues;
}

// Objects built after Allegro is up (the caller starts it: headless for unit
// tests, the GL fixture's window for drawing tests). The sheets are missing in
// the tests' working directory; their load failures are only reported.
struct World {
    Bounds bounds;
    std::unique_ptr<PlayerShip> ship;
    std::unique_ptr<ParticleList> effects;
    std::unique_ptr<ProjectileManager> projectiles;
    std::unique_ptr<EnemyManager> enemies;
    std::unique_ptr<CollisionSystem> collisions;
    std::unique_ptr<HomingTargeter> targeter;
    std::unique_ptr<PickupList> pickups;
    std::unique_ptr<SoundBank> sounds;
    SoundBank::PlaySampleFunction savedPlay;

    World() {
        ship.reset(new PlayerShip("./Ships/Ship.bmp"));
        effects.reset(new ParticleList());
        projectiles.reset(new ProjectileManager());
        enemies.reset(new EnemyManager());
        bounds.width = 8.33f;
        bounds.height = 2.0f;
        bounds.wrapX = 0;
        collisions.reset(new CollisionSystem());
        targeter.reset(new HomingTargeter());
        pickups.reset(new PickupList());
        sounds.reset(new SoundBank());

        ship->bounds = &bounds;
        ship->projectiles = projectiles.get();
        ship->particles = effects.get();
        ship->armament.sounds = sounds.get();
        effects->bounds = &bounds;
        projectiles->bounds = &bounds;
        enemies->bounds = &bounds;
        enemies->target = &ship->pos;
        enemies->particles = effects.get();
        enemies->projectiles = projectiles.get();
        enemies->pickups = pickups.get();
        enemies->sounds = sounds.get();
        collisions->player = ship.get();
        collisions->projectiles = projectiles.get();
        collisions->enemies = enemies.get();
        collisions->particles = effects.get();
        collisions->pickups = pickups.get();
        collisions->sounds = sounds.get();
        targeter->projectiles = projectiles.get();
        targeter->enemies = enemies.get();
        pickups->particles = effects.get();

        // Real (silent) samples in every slot, and the bank's play call
        // pointed at a recorder.
        for (int i = 0; i < SoundBank::kSamples; ++i) {
            sounds->samples[i] = create_sample(8, 0, 11025, 16);
        }
        recordingBank() = sounds.get();
        playedCues().clear();
        savedPlay = SoundBank::playSample;
        SoundBank::playSample = recordPlay;
    }

    ~World() {
        SoundBank::playSample = savedPlay;
        recordingBank() = nullptr;
        // The lists leave their nodes to process exit, as in the game; tests
        // free them so that the leak checker sees only real leaks.
        projectiles->clear();
        enemies->clear();
        pickups->clear();
        effects->clear();
        for (int i = 0; i < SoundBank::kSamples; ++i) destroy_sample(sounds->samples[i]);
    }

    // One update of the ship as the round loop runs it.
    void shipPass() {
        ship->handleInput();
        ship->update(0.1f);
    }

    // The projectiles in list order.
    std::vector<Projectile*> projectileList() const {
        std::vector<Projectile*> list;
        for (Projectile* p = projectiles->first; p; p = p->next) list.push_back(p);
        return list;
    }
};

}  // namespace combat

#endif

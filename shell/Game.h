#ifndef VEXMOOR_SHELL_GAME_H
#define VEXMOOR_SHELL_GAME_H

#include <aldumb.h>

#include "engine/Bounds.h"
#include "engine/OutlinedText.h"
#include "engine/ParticleList.h"
#include "engine/SoundBank.h"
#include "shell/GameObjects.h"
#include "shell/Radar.h"
#include "shell/TitleScreen.h"
#include "world/AsteroidField.h"
#include "world/Background.h"
#include "world/CollisionSystem.h"
#include "world/EnemyManager.h"
#include "world/HomingTargeter.h"
#include "world/PickupList.h"
#include "world/PlayerShip.h"
#include "world/ProjectileManager.h"
#include "world/SpawnSchedule.h"
#include "world/StarField.h"

// "./Music/shopping.XM", loaded once while the game is built; NULL when it
// could not be loaded, and then every round is silent.
extern DUH* g_music;

// A piece of the game's construction that must happen at one exact place
// among the objects' constructors: declared between two members, it runs
// right after the one before it is built.
class ConstructionStep {
public:
    template <class Work>
    explicit ConstructionStep(Work work)
    {
        work();
    }
};

// Every object of the game, built once after start-up in the order of the
// members below, wired, seeded and with the music loaded, and destroyed in
// exactly the reverse order. main, the tests and the benchmark all build the
// game this way. No object owns another: every pointer written here points
// into this one block and stays valid while it lives. The steps run between
// the objects write the pointers and values that the construction order
// requires at that point.
class Game {
public:
    Game();

    GameObjects objects;
    StarField stars;
    PlayerShip ship{"./Ships/Ship.bmp"};
    ParticleList effects{"./Particles/Particles.bmp"};
    AsteroidField asteroids;
    ProjectileManager projectiles;
    EnemyManager enemies;
    Bounds bounds;
    ConstructionStep worldSized{[this] { sizeWorld(); }};
    CollisionSystem collisions;
    Radar radar;
    ConstructionStep wired{[this] { wireAndSeed(); }};
    OutlinedText hudText;
    Background background;
    ConstructionStep backgroundSet{[this] { setUpBackground(); }};
    SpawnSchedule schedule;
    ConstructionStep scheduleSet{[this] { schedule.enemies = &enemies; }};
    HomingTargeter targeter;
    ConstructionStep targeterSet{[this] { setUpTargeterAndMusic(); }};
    PickupList pickups;
    ConstructionStep pickupsSet{[this] { setUpPickups(); }};
    SoundBank sounds;
    ConstructionStep soundsSet{[this] { setUpSounds(); }};
    TitleScreen title;

private:
    Game(const Game&);
    Game& operator=(const Game&);

    void sizeWorld();
    void wireAndSeed();
    void setUpBackground();
    void setUpTargeterAndMusic();
    void setUpPickups();
    void setUpSounds();
};

#endif

#include "world/LevelScript.h"

#include <cstdlib>

#include "world/Enemy.h"
#include "world/SpawnSchedule.h"

namespace {

// One arrival at a random point of a 100 x 100 grid over the world. The
// vertical draw comes first; the products are formed in double precision
// with 0.01 as a single-precision constant and stored as single.
void addAtRandomPlace(SpawnSchedule* schedule, const Bounds* bounds, int kind, int time)
{
    const int ry = rand() % 100;
    const float y =
        static_cast<float>(static_cast<double>(ry) * bounds->height * static_cast<double>(0.01f));
    const int rx = rand() % 100;
    const float x =
        static_cast<float>(static_cast<double>(rx) * bounds->width * static_cast<double>(0.01f));
    schedule->add(kind, Vec2(x, y), static_cast<float>(time));
}

}  // namespace

void addLevelScript(SpawnSchedule* schedule, const Bounds* bounds)
{
    // The batches overlap in time; the list keeps this order and the clock
    // fires each entry when its time comes.
    for (int i = 0; i < 30; ++i)
        addAtRandomPlace(schedule, bounds, EnemyKind::SpaceFlyer, i / 2);
    for (int i = 0; i < 15; ++i)
        addAtRandomPlace(schedule, bounds, EnemyKind::Ufo, 30 + 2 * i);
    for (int i = 0; i < 10; ++i)
        addAtRandomPlace(schedule, bounds, EnemyKind::StarMine, 60 + i / 2);
    for (int i = 0; i < 10; ++i)
        addAtRandomPlace(schedule, bounds, EnemyKind::Ufo, 90 + 3 * i);
    for (int i = 0; i < 30; ++i)
        addAtRandomPlace(schedule, bounds, EnemyKind::Red, 80 + 2 * i);
    for (int i = 0; i < 60; ++i)
        addAtRandomPlace(schedule, bounds, EnemyKind::Crawler, 100 + i);
    for (int i = 0; i < 10; ++i)
        addAtRandomPlace(schedule, bounds, EnemyKind::SmallSnake, 170 + i);
    addAtRandomPlace(schedule, bounds, EnemyKind::SnakePair, 170);
    for (int i = 0; i < 6; ++i)
        addAtRandomPlace(schedule, bounds, EnemyKind::Red, 180 + 5 * i);
}

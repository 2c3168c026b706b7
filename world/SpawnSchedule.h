#ifndef VEXMOOR_WORLD_SPAWNSCHEDULE_H
#define VEXMOOR_WORLD_SPAWNSCHEDULE_H

#include "engine/Vec2.h"

class EnemyManager;

// One timed arrival of the level: an enemy kind, a place and a level-clock time.
class SpawnEvent {
public:
    int kind;
    Vec2 pos;
    float time;
    SpawnEvent* next;
    SpawnEvent* prev;

    SpawnEvent();
    // Relinks the neighbours and frees the entry; the schedule moves its own
    // first/last off it beforehand.
    void unlinkAndDelete();
};

// The level's arrivals in the order they were added (never sorted), and the
// level clock that fires them.
class SpawnSchedule {
public:
    SpawnEvent* first;
    SpawnEvent* last;
    EnemyManager* enemies;
    int count;
    float clock;

    SpawnSchedule();

    void add(int kind, Vec2 pos, float time);
    void update(float dt);
    void clear();

private:
    SpawnSchedule(const SpawnSchedule&);
    SpawnSchedule& operator=(const SpawnSchedule&);
};

#endif

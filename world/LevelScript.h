#ifndef VEXMOOR_WORLD_LEVELSCRIPT_H
#define VEXMOOR_WORLD_LEVELSCRIPT_H

#include "engine/Bounds.h"

class SpawnSchedule;

// Number of entries addLevelScript appends.
const int kLevelScriptEntries = 172;

// Appends the level's 172 arrivals to the schedule, batch by batch. Each entry
// takes two rand values, y first, placing it on a 100 x 100 grid over the
// world. Called by the round set-up after the schedule is cleared.
void addLevelScript(SpawnSchedule* schedule, const Bounds* bounds);

#endif

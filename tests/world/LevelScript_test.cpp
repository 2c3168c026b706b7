/*
 * Checks the schedule that addLevelScript builds and how it drains. Its 172 entries are checked by
 * kind and time as nine batches, along with the two rand values that place each one. Then the
 * schedule's update is run in steps of 0.1 until every entry has moved into the enemy list.
 * kBatches is read against the list from schedule.first onward, so it must follow the script's
 * order exactly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tests/support/TestGame.h"
#include "tests/support/TestSupport.h"
#include "world/LevelScript.h"
#include "world/SpawnSchedule.h"

namespace {

// Describes one run of entries of the same kind. Entry i fires at firstTime + (i / perStep) *
// step: in {30, SpaceFlyer, 0, 1, 2}, entries 0 and 1 fire at 0, entries 2 and 3 at 1, and entries
// 28 and 29 at 14.
struct Batch {
    int entries;
    int kind;
    int firstTime;
    int step;     // time step between entries
    int perStep;  // entries sharing a time
};

// The counts add up to 172 (30+15+10+10+30+60+10+1+6), and the last Red of the final batch falls
// at 180 + 5*5 = 205.
const Batch kBatches[] = {
    {30, EnemyKind::SpaceFlyer, 0, 1, 2},   {15, EnemyKind::Ufo, 30, 2, 1},
    {10, EnemyKind::StarMine, 60, 1, 2},    {10, EnemyKind::Ufo, 90, 3, 1},
    {30, EnemyKind::Red, 80, 2, 1},         {60, EnemyKind::Crawler, 100, 1, 1},
    {10, EnemyKind::SmallSnake, 170, 1, 1}, {1, EnemyKind::SnakePair, 170, 1, 1},
    {6, EnemyKind::Red, 180, 5, 1},
};

TEST(LevelScript, HoldsTheNineBatchesInOrder)
{
    vtest::TestGame rig;
    addLevelScript(&rig.schedule, &rig.bounds);
    ASSERT_EQ(kLevelScriptEntries, rig.schedule.count);
    EXPECT_EQ(172, rig.schedule.count);
    SpawnEvent* e = rig.schedule.first;
    for (const Batch& b : kBatches) {
        SCOPED_TRACE(testing::Message() << "kind " << b.kind << " from " << b.firstTime);
        // e advances with i across batches, so each batch starts where the previous one ended.
        for (int i = 0; i < b.entries; ++i, e = e->next) {
            ASSERT_NE(nullptr, e);
            EXPECT_EQ(b.kind, e->kind);
            EXPECT_EQ(static_cast<float>(b.firstTime + (i / b.perStep) * b.step), e->time) << i;
        }
    }
    // The list must end exactly after the last batch.
    EXPECT_EQ(nullptr, e);
}

TEST(LevelScript, PlacesEveryEntryByTwoRandomValuesYFirst)
{
    vtest::TestGame rig;
    EXPECT_EQ(2 * 172,
              vtest::randValuesTakenBy([&] { addLevelScript(&rig.schedule, &rig.bounds); }));
    // Reseeds and replays the draws in list order, y before x, to rebuild each entry's position.
    srand(1);
    for (SpawnEvent* e = rig.schedule.first; e != nullptr; e = e->next) {
        const int ry = rand() % 100;
        const int rx = rand() % 100;
        // Double-precision products of a single-precision 0.01, stored single.
        EXPECT_EQ(static_cast<float>(ry * 2.0 * static_cast<double>(0.01f)), e->pos.y);
        EXPECT_EQ(static_cast<float>(rx * static_cast<double>(8.33f) * static_cast<double>(0.01f)),
                  e->pos.x);
        // rand() % 100 is at most 99, which bounds x at 0.99 of the width 8.33 and y at 1.98.
        EXPECT_LE(e->pos.x, 0.99f * 8.33f + 1e-5f);
        EXPECT_LE(e->pos.y, 1.98f + 1e-6f);
    }
}

TEST(LevelScript, DrainsCompletelyWhenTheClockReaches205)
{
    vtest::TestGame rig;
    addLevelScript(&rig.schedule, &rig.bounds);
    rig.schedule.clock = 0.0f;
    // The two entries at time 0 fire in the first update.
    rig.schedule.update(0.1f);
    EXPECT_EQ(2, rig.enemies.count);
    for (int i = 2; i <= 50; ++i)
        rig.schedule.update(0.1f);
    EXPECT_EQ(2, rig.enemies.count);
    rig.schedule.update(0.1f);
    EXPECT_EQ(4, rig.enemies.count) << "the pair at time 1 fires in the 51st update";

    // About fifty updates pass per unit of script time, with float accumulation deciding the exact
    // update. Time 1 fires in the 51st update, and this loop stops at update 10249, just before
    // time 205.
    for (int i = 52; i < 10250; ++i)
        rig.schedule.update(0.1f);
    ASSERT_EQ(1, rig.schedule.count);
    EXPECT_EQ(205.0f, rig.schedule.first->time);
    rig.schedule.update(0.1f);
    EXPECT_EQ(0, rig.schedule.count);
    // Draining the last entry leaves both ends of the list null.
    EXPECT_EQ(nullptr, rig.schedule.first);
    EXPECT_EQ(nullptr, rig.schedule.last);
    // 172 entries, the snake pair counting twice.
    EXPECT_EQ(173, rig.enemies.count);
}

}  // namespace

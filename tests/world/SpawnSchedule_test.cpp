/*
 * Checks the timed spawn list: each update advances its clock by a fifth of the time step, then
 * spawns and unlinks every entry whose time the clock has reached, in list order. Entries of
 * unknown kind are unlinked without spawning, and clear empties the list without spawning
 * anything.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/TestGame.h"
#include "world/SpawnSchedule.h"

namespace {

std::vector<int> enemyKinds(const EnemyManager& enemies)
{
    std::vector<int> kinds;
    for (Enemy* e = enemies.first; e != nullptr; e = e->next)
        kinds.push_back(e->kind);
    return kinds;
}

TEST(SpawnSchedule, ClockAdvancesTwoHundredthsAndFiresAtOrPastTheTime)
{
    vtest::TestGame rig;
    SpawnSchedule& s = rig.schedule;
    s.clock = 0.0f;
    s.add(EnemyKind::Ufo, Vec2(1.0f, 1.0f), 1.0f);
    s.add(EnemyKind::Crawler, Vec2(2.0f, 1.0f), 0.1f * 0.2f);  // exactly the first clock
    int firstFire = 0;
    for (int i = 1; i <= 60 && s.count > 0; ++i) {
        const int before = rig.enemies.count;
        s.update(0.1f);
        if (i == 1) {
            // 0.1 x 0.2 = 0.02 per update, so an entry due at exactly 0.02 fires in update 1.
            EXPECT_EQ(0.1f * 0.2f, s.clock);
            EXPECT_EQ(std::vector<int>{EnemyKind::Crawler}, enemyKinds(rig.enemies));
        } else if (rig.enemies.count > before) {
            firstFire = i;
        }
    }
    // After 50 updates the single-precision clock is just below 1.
    EXPECT_EQ(51, firstFire);
    // Once the last entry fires, first and last are both null.
    EXPECT_EQ(0, s.count);
    EXPECT_EQ(nullptr, s.first);
    EXPECT_EQ(nullptr, s.last);
}

TEST(SpawnSchedule, EntriesDueTogetherFireInListOrder)
{
    vtest::TestGame rig;
    SpawnSchedule& s = rig.schedule;
    // The update takes the clock to 3.02: the entries at 2, 0 and 3 fire, and the one at 9 stays.
    s.clock = 3.0f;
    s.add(EnemyKind::StarMine, Vec2(1.0f, 1.0f), 2.0f);
    s.add(EnemyKind::Crawler, Vec2(1.0f, 1.0f), 9.0f);
    s.add(EnemyKind::Ufo, Vec2(1.0f, 1.0f), 0.0f);
    s.add(EnemyKind::Red, Vec2(1.0f, 1.0f), 3.0f);
    s.add(9, Vec2(1.0f, 1.0f), 1.0f);  // unknown: spawns nothing, goes all the same
    s.update(0.1f);
    EXPECT_EQ((std::vector<int>{EnemyKind::StarMine, EnemyKind::Ufo, EnemyKind::Red}),
              enemyKinds(rig.enemies));
    ASSERT_EQ(1, s.count);
    EXPECT_EQ(s.first, s.last);
    EXPECT_EQ(EnemyKind::Crawler, s.first->kind);
    // The remaining entry, now both first and last, has no links left.
    EXPECT_EQ(nullptr, s.first->prev);
    EXPECT_EQ(nullptr, s.first->next);

    // An entry whose time has already passed fires at the next update.
    s.add(EnemyKind::SpaceFlyer, Vec2(3.0f, 0.5f), 1.0f);
    s.update(0.1f);
    EXPECT_EQ(EnemyKind::SpaceFlyer, rig.enemies.last->kind);
    EXPECT_EQ(3.0f, rig.enemies.last->pos.x);
    EXPECT_EQ(0.5f, rig.enemies.last->pos.y);
    EXPECT_EQ(1, s.count);
}

TEST(SpawnSchedule, ClearFreesEverythingAndAddStartsAfresh)
{
    vtest::TestGame rig;
    SpawnSchedule& s = rig.schedule;
    s.clear();
    EXPECT_EQ(0, s.count);
    for (int i = 0; i < 4; ++i)
        s.add(EnemyKind::Ufo, Vec2(1.0f, 1.0f), 50.0f + i);
    s.clear();
    EXPECT_EQ(0, s.count);
    EXPECT_EQ(nullptr, s.first);
    EXPECT_EQ(nullptr, s.last);
    // Cleared entries spawn nothing.
    EXPECT_EQ(0, rig.enemies.count);
    s.add(EnemyKind::Red, Vec2(1.0f, 1.0f), 5.0f);
    EXPECT_EQ(s.first, s.last);
    EXPECT_EQ(1, s.count);
    EXPECT_EQ(5.0f, s.first->time);
}

}  // namespace

/*
 * Runs the whole level script headless and checks that no number in the world becomes NaN or
 * infinite along the way. Each pass steps the rig's ship, targeter, enemies, effects, projectiles,
 * pickups, collision checks and spawn schedule by 0.1, in the round loop's order. After every pass
 * it scans every list for the first non-finite value. Spawn and death tallies come from the change
 * in enemies.count across one call. So the enemy update counts only removals, and the schedule
 * update counts only additions.
 */
#include <gtest/gtest.h>

#include <allegro.h>

#include <cmath>

#include "tests/world/EnemyRig.h"
#include "world/LevelScript.h"
#include "world/Red.h"
#include "world/SnakeBoss.h"

namespace {

// Both components must be neither NaN nor infinite.
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The first place anything in the world holds a NaN or an infinity, or "".
std::string firstNonFinite(const vtest::EnemyRig& rig)
{
    for (Enemy* e = rig.enemies.first; e != nullptr; e = e->next) {
        if (!finite(e->pos) || !finite(e->vel) || !finite(e->force) || !std::isfinite(e->hp))
            return "enemy of kind " + std::to_string(e->kind);
        // dynamic_cast gives null for any other kind, and only the first segmentCount trail points
        // are checked.
        if (SnakeBoss* s = dynamic_cast<SnakeBoss*>(e)) {
            for (int i = 0; i < s->segmentCount; ++i) {
                if (!finite(s->trail[i]))
                    return "snake trail";
            }
        }
        // A Red's three path points are checked as well as its motion.
        if (Red* r = dynamic_cast<Red*>(e)) {
            if (!finite(r->pathStart) || !finite(r->pathControl) || !finite(r->pathEnd))
                return "red path";
        }
    }
    for (Projectile* p = rig.projectiles.first; p != nullptr; p = p->next) {
        if (!finite(p->pos) || !finite(p->vel) || !std::isfinite(p->angle))
            return "projectile";
    }
    for (Particle* p = rig.effects.first; p != nullptr; p = p->next) {
        if (!finite(p->pos) || !finite(p->vel))
            return "particle";
    }
    for (Pickup* k = rig.pickups.first; k != nullptr; k = k->next) {
        if (!finite(k->pos))
            return "pickup";
    }
    if (!finite(rig.ship.pos) || !finite(rig.ship.vel))
        return "ship";
    // An empty string means every checked value is finite, which is what the loop compares
    // against.
    return "";
}

// The whole level, headless: one pass of the round loop without its drawing,
// with the ship held still in mid-world and firing all the time, so that
// enemies arrive, fight, die and drop pickups all along.
TEST(LevelRun, TheWholeScriptPlaysThroughWithoutNaN)
{
    vtest::EnemyRig rig;
    // Reset at the start of every pass, so that input, knockback and collisions never carry the
    // ship between passes.
    const Vec2 still(4.0f, 1.0f);
    addLevelScript(&rig.schedule, &rig.bounds);
    // Starting the clock at zero makes the entries at time 0 fire in the first pass.
    rig.schedule.clock = 0.0f;
    // Space stays held for the whole run, so handleInput fires in every pass.
    vtest::setKey(KEY_SPACE, true);

    int spawned = 0;
    int deaths = 0;
    int passes = 0;
    int afterEnd = 0;
    // afterEnd counts passes that end with an empty schedule, so late spawns get 2000 more passes
    // to fight and die.
    while (afterEnd < 2000) {
        // This bound stops the test if the schedule never empties.
        ASSERT_LT(passes, 20000) << "the script never ran out";
        rig.ship.pos = still;
        rig.ship.vel = Vec2(0.0f, 0.0f);
        rig.ship.handleInput();
        rig.ship.update(0.1f);
        rig.targeter.assignTargets();
        const int beforeEnemies = rig.enemies.count;
        rig.enemies.update(0.1f);
        // Deaths are the drop in count across the enemy update alone.
        deaths += beforeEnemies - rig.enemies.count;
        rig.effects.update(0.1f);
        rig.projectiles.update(0.1f);
        rig.pickups.update(0.1f);
        rig.collisions.playerShotsHitEnemies();
        rig.collisions.enemyShotsHitPlayer(&rig.ship);
        rig.collisions.enemiesTouchPlayer();
        rig.collisions.pickupsTouchPlayer(&rig.ship);
        const int beforeSpawn = rig.enemies.count;
        rig.schedule.update(0.1f);
        // Spawns are the rise in count across the schedule update alone.
        spawned += rig.enemies.count - beforeSpawn;
        ++passes;
        if (rig.schedule.count == 0)
            ++afterEnd;

        const std::string bad = firstNonFinite(rig);
        ASSERT_EQ("", bad) << "in pass " << passes;
    }
    vtest::releaseAllKeys();

    EXPECT_EQ(173, spawned);
    // The schedule empties in pass 10250, the update in which the drain test shows the last entry,
    // at 205, going. afterEnd becomes 1 there and reaches 2000 after 1999 more passes.
    EXPECT_EQ(10250 + 1999, passes);
    EXPECT_GT(deaths, 0);
    // Every spawned enemy either died in an enemy update or is still listed.
    EXPECT_EQ(173, deaths + rig.enemies.count);
}

}  // namespace

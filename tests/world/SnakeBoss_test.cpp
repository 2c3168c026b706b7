/*
 * Checks the snake enemy, whose body is a trail of points built at (-1, -1) and filled in one per
 * update after its warm-up, with trail[0] taking the new head position. The chase force comes from
 * the signs of the offset to the target's chase point and acts in the following update, at a
 * quarter when the snake has exactly 30 segments. Velocity is clamped only after the move. collide
 * and pushVector try the head before the trail points in use, and death leaves a burst, an
 * Explode4 cue and a pickup at every twentieth trail point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/TestGame.h"
#include "world/SnakeBoss.h"

namespace {

// A point still at (-1, -1) has not yet been reached by the growing body.
bool unreached(Vec2 p)
{
    return p.x == -1.0f && p.y == -1.0f;
}

TEST(SnakeBoss, GrowsOnePointAnUpdateAndTheBodyTracesTheHead)
{
    vtest::TestGame rig;
    rig.enemies.spawn(EnemyKind::SmallSnake, 5.0f, 1.0f);
    SnakeBoss* s = static_cast<SnakeBoss*>(rig.enemies.last);
    rig.ship.pos = Vec2(1.0f, 1.0f);
    // Still in the warm-up after 91 updates: every point is as built, unreached.
    for (int i = 0; i < 91; ++i)
        rig.enemies.update(0.1f);
    for (int i = 0; i < SnakeBoss::kMaxSegments; ++i)
        EXPECT_TRUE(unreached(s->trail[i])) << i;

    std::vector<Vec2> heads;
    // Update i writes trail[i] and nothing beyond it; the first update moves nothing, so trail[0]
    // and trail[1] both hold x = 5.
    for (int i = 1; i <= 29; ++i) {
        rig.enemies.update(0.1f);
        heads.push_back(s->pos);
        if (i == 1) {
            EXPECT_EQ(5.0f, s->trail[1].x);
            EXPECT_EQ(5.0f, s->trail[0].x) << "the first update has no force yet";
        }
        EXPECT_FALSE(unreached(s->trail[i])) << i;
        if (i < 29) {
            EXPECT_TRUE(unreached(s->trail[i + 1])) << i;
        }
    }
    // Full length after 29 updates: trail[k] is the head k updates ago.
    for (int k = 0; k < 28; ++k) {
        EXPECT_EQ(heads[28 - k].x, s->trail[k].x) << k;
        EXPECT_EQ(heads[28 - k].y, s->trail[k].y) << k;
    }
    // Points past the small snake's length are never written.
    EXPECT_TRUE(unreached(s->trail[30]));
}

TEST(SnakeBoss, OnlyExactlyThirtySegmentsAccelerateAtAQuarter)
{
    vtest::TestGame rig;
    struct Case {
        int segments;
        float share;
    };
    const Case cases[] = {{30, 0.25f}, {29, 1.0f}, {31, 1.0f}, {100, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segments);
        SnakeBoss s(0.2f, c.segments, 0.0f, 0.0f);
        s.mass = 3.0f;
        s.pos = Vec2(4.0f, 1.0f);
        s.target = &rig.ship.pos;
        rig.ship.pos = Vec2(5.0f, 0.0f);
        s.update(0.1f);  // sets the chase force
        // Target (5, 0) lies right of and below (4, 1), so each axis gets 0.1 toward it by sign
        // alone.
        EXPECT_EQ(0.1f, s.force.x);
        EXPECT_EQ(-0.1f, s.force.y);
        s.update(0.1f);
        // 0.1 / mass 3 x 0.1 ≈ 0.00333 of velocity per axis, and a quarter of that for 30
        // segments.
        EXPECT_FLOAT_EQ(0.1f / 3.0f * 0.1f * c.share, s.vel.x);
        EXPECT_FLOAT_EQ(-0.1f / 3.0f * 0.1f * c.share, s.vel.y);
    }
}

TEST(SnakeBoss, ChasesItsOffsetPointWithATieGoingMinus)
{
    vtest::TestGame rig;
    SnakeBoss s(0.2f, 100, 0.0f, 0.5f);
    s.mass = 3.0f;
    s.target = &rig.ship.pos;
    s.pos = Vec2(3.0f, 1.5f);
    rig.ship.pos = Vec2(3.0f, 1.0f);  // chase point (3, 1.5): a tie on both axes
    // A zero offset counts as not positive, so both axes get -0.1.
    s.update(0.1f);
    EXPECT_EQ(-0.1f, s.force.x);
    EXPECT_EQ(-0.1f, s.force.y);

    // The step uses the velocity before the clamp.
    s.vel = Vec2(0.5f, 0.0f);
    s.force = Vec2(0.0f, 0.0f);
    const float x0 = s.pos.x;
    // With the force zeroed, x moves 0.5 x 0.1 = 0.05, and only then is the velocity clamped.
    s.update(0.1f);
    EXPECT_FLOAT_EQ(x0 + 0.05f, s.pos.x);
    EXPECT_EQ(0.2f, s.vel.x);
    EXPECT_EQ(s.pos.x, s.trail[0].x);
}

TEST(SnakeBoss, HeadAnswersOneBodyAnswersTwo)
{
    SnakeBoss s(0.2f, 30, 0.0f, 0.0f);
    s.width = s.height = 0.1f;
    s.pos = Vec2(2.0f, 1.0f);
    s.trail[0] = s.pos;
    s.trail[1] = Vec2(2.05f, 1.0f);
    s.trail[2] = Vec2(2.5f, 1.0f);
    s.trail[3] = Vec2(3.0f, 1.0f);
    s.trail[50] = Vec2(6.0f, 1.0f);  // beyond the 30 points in use
    struct Case {
        float x, y;
        int answer;
        float px, py;
    };
    // answer is 1 for the head, 2 for a body point and 0 for a miss; push is the query point less
    // the centre of the part hit. Points 4 to 29 stay at (-1, -1).
    const Case cases[] = {
        {2.0f, 1.05f, 1, 0.0f, 0.05f},  // head only
        {2.07f, 1.0f, 1, 0.07f, 0.0f},  // head and point 1: the head wins
        {2.5f, 1.02f, 2, 0.0f, 0.02f},  // point 2
        {3.05f, 1.0f, 2, 0.05f, 0.0f},  // point 3
        {-1.0f, -1.0f, 2, 0.0f, 0.0f},  // unreached points count, at (-1, -1)
        {6.0f, 1.0f, 0, 0.0f, 0.0f},    // point 50 is never tested
        {2.3f, 1.5f, 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(c.answer, s.collide(c.x, c.y, 0.05f, 0.05f));
        Vec2 push = s.pushVector(c.x, c.y, 0.05f, 0.05f);
        EXPECT_NEAR(c.px, push.x, 1e-6);
        EXPECT_NEAR(c.py, push.y, 1e-6);
    }
}

TEST(SnakeBoss, AnglesHaveNoNaNAtRest)
{
    SnakeBoss s(0.2f, 30, 0.0f, 0.0f);
    const float d90 = static_cast<float>(std::atan(INFINITY) * 180.0 / 3.14);
    const float d45 = static_cast<float>(std::atan(1.0) * 180.0 / 3.14);
    struct Case {
        float vx, vy;
        float head;
    };
    // Opposite to the motion for a non-zero x; 0 for a snake at rest.
    const Case cases[] = {{0.0f, 0.0f, 0.0f},
                          {0.0f, 0.1f, d90},
                          {0.0f, -0.1f, -d90},
                          {0.1f, 0.1f, d45 + 180.0f},
                          {-0.1f, 0.1f, -d45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vx << "," << c.vy);
        s.vel = Vec2(c.vx, c.vy);
        EXPECT_NEAR(c.head, s.headAngle(), 1e-3);
    }
    // Tail: the unreached body has coinciding points.
    EXPECT_EQ(0.0f, s.tailAngle());
    // Only points 29 and 26 are set; one unit apart along x, they give 180.
    s.trail[29] = Vec2(0.0f, 1.0f);
    s.trail[26] = Vec2(1.0f, 1.0f);
    EXPECT_NEAR(180.0f, s.tailAngle(), 1e-4) << "toward the tail end, -x";
}

TEST(SnakeBoss, DiesInExplosionsAlongItsTrail)
{
    struct Case {
        int kind;
        int bursts;
    };
    // Bursts fall on points 0, 20, 40 and so on: five for the pair (0 to 80) and two for the small
    // snake (0 and 20).
    const Case cases[] = {{EnemyKind::SnakePair, 5}, {EnemyKind::SmallSnake, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        vtest::TestGame rig;
        rig.enemies.spawn(c.kind, 4.0f, 1.0f);
        SnakeBoss* s = static_cast<SnakeBoss*>(rig.enemies.first);
        for (int i = 0; i < 100; ++i)
            s->trail[i] = Vec2(0.01f * i, 1.0f + 0.001f * i);
        s->trail[40] = Vec2(-1.0f, -1.0f);  // not reached yet
        const int particles = rig.effects.count;
        s->hp = -1.0f;
        rig.enemies.update(0.1f);
        // Each burst adds 20 particles, one cue and one pickup, in trail order.
        EXPECT_EQ(particles + 20 * c.bursts, rig.effects.count);
        EXPECT_EQ(std::vector<int>(c.bursts, SoundCue::Explode4), rig.cues);
        ASSERT_EQ(c.bursts, rig.pickups.count);
        Pickup* k = rig.pickups.first;
        for (int b = 0; b < c.bursts; ++b, k = k->next) {
            SCOPED_TRACE(b);
            // Point 40 still bursts, at (-1, -1); the rest sit at 0.01 x index.
            const float x = b * 20 == 40 ? -1.0f : 0.01f * (b * 20);
            EXPECT_FLOAT_EQ(x, k->pos.x);
        }
    }
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/Bounds.h"
#include "engine/Particle.h"
#include "tests/support/TestSupport.h"

namespace {

// A plain particle: white, opaque, long-lived, no change of any kind, no
// wrap. Its position, velocity, force and delay are left as built: at the
// origin, at rest and undelayed.
void makeStill(Particle& p)
{
    p.r = p.g = p.b = p.a = 1.0f;
    p.dr = p.dg = p.db = p.da = 0.0f;
    p.life = 10.0f;
    p.decay = 0.0f;
    p.width = p.height = 1.0f;
    p.widthDelta = p.heightDelta = 0.0f;
    p.angle = 0.0f;
    p.spin = 0.0f;
    p.frame = 0;
    p.mass = 1.0f;
    p.sprites = nullptr;
    p.prev = p.next = nullptr;
    p.bounds = nullptr;
    p.wrap = 0;
}

}  // namespace

TEST(Particle, DelayedParticleIsFrozenUntilTheUpdateAfterTheDelayRunsOut)
{
    Particle p;
    makeStill(p);
    p.delay = 0.05f;
    p.vel = Vec2(1.0f, 2.0f);
    p.decay = 1.0f;
    p.dr = -1.0f;
    p.spin = 10.0f;
    p.widthDelta = -0.1f;

    p.update(0.1f);  // only the delay changes, even though it runs out here
    EXPECT_FLOAT_EQ(-0.05f, p.delay);
    EXPECT_EQ(0.0f, p.pos.x);
    EXPECT_EQ(10.0f, p.life);
    EXPECT_EQ(1.0f, p.r);
    EXPECT_EQ(0.0f, p.angle);
    EXPECT_EQ(1.0f, p.width);

    p.update(0.1f);  // moves from the second update on
    EXPECT_FLOAT_EQ(0.1f, p.pos.x);
    EXPECT_FLOAT_EQ(0.2f, p.pos.y);
    EXPECT_FLOAT_EQ(9.9f, p.life);
    EXPECT_FLOAT_EQ(0.9f, p.r);
    EXPECT_FLOAT_EQ(1.0f, p.angle);
    EXPECT_FLOAT_EQ(0.9f, p.width);
    EXPECT_FLOAT_EQ(-0.05f, p.delay);  // no longer counted down
}

// A particle as built starts at the origin and moves from its first update.
TEST(Particle, ForceIsAConstantAccelerationDividedByMass)
{
    Particle p;
    makeStill(p);
    p.force = Vec2(0.0f, -0.1f);
    p.vel = Vec2(0.5f, 0.0f);
    float expectedY = 0.0f;
    for (int i = 1; i <= 5; ++i) {
        p.update(0.1f);
        EXPECT_NEAR(-0.01f * i, p.vel.y, 1e-6) << "update " << i;
        expectedY += p.vel.y * 0.1f;  // position moves by the updated velocity
        EXPECT_FLOAT_EQ(expectedY, p.pos.y);
        EXPECT_FLOAT_EQ(0.05f * i, p.pos.x);
    }
    EXPECT_FLOAT_EQ(0.5f, p.vel.x);
    EXPECT_EQ(-0.1f, p.force.y);  // never cleared

    Particle heavy;
    makeStill(heavy);
    heavy.force = Vec2(0.0f, -0.1f);
    heavy.mass = 4.0f;
    heavy.update(0.1f);
    EXPECT_FLOAT_EQ(-0.0025f, heavy.vel.y);
}

TEST(Particle, SizeChangesOncePerUpdateAndStopsAtExactlyZero)
{
    Particle p;
    makeStill(p);
    p.width = p.height = 0.01f;
    p.widthDelta = p.heightDelta = -0.005f;
    p.update(0.1f);
    p.update(0.1f);
    EXPECT_EQ(0.0f, p.width);
    EXPECT_EQ(0.0f, p.height);

    Particle q;
    makeStill(q);
    q.width = 0.004f;
    q.height = 0.3f;
    q.widthDelta = q.heightDelta = -0.005f;
    q.update(5.0f);  // the time step does not scale the size change
    EXPECT_EQ(0.0f, q.width);
    EXPECT_FLOAT_EQ(0.295f, q.height);
}

TEST(Particle, ColourIsClampedToExactlyZeroAndOneButLifeIsNot)
{
    Particle p;
    makeStill(p);
    p.r = 0.05f;
    p.dr = -1.0f;
    p.g = 0.95f;
    p.dg = 1.0f;
    p.b = 0.5f;
    p.db = 0.5f;
    p.a = 0.5f;
    p.da = -10.0f;
    p.life = 0.05f;
    p.decay = 1.0f;
    p.update(0.1f);
    EXPECT_EQ(0.0f, p.r);
    EXPECT_EQ(1.0f, p.g);
    EXPECT_FLOAT_EQ(0.55f, p.b);
    EXPECT_EQ(0.0f, p.a);
    EXPECT_FLOAT_EQ(-0.05f, p.life);
}

TEST(Particle, AngleWrapsOncePerUpdate)
{
    struct Case {
        float angle, spin, expected;
    };
    const Case cases[] = {
        {359.5f, 20.0f, 1.5f},
        {2.0f, -50.0f, 357.0f},
        {360.0f, 0.0f, 360.0f},     // only above 360 wraps
        {350.0f, 9000.0f, 890.0f},  // one subtraction only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Particle p;
        makeStill(p);
        p.angle = c.angle;
        p.spin = c.spin;
        p.update(0.1f);
        EXPECT_FLOAT_EQ(c.expected, p.angle);
    }
}

TEST(Particle, WrapsPositionIntoTheWorldOnlyWithWrapOne)
{
    Bounds world = vtest::worldBounds();
    struct Case {
        unsigned char wrap;
        Vec2 landing;  // where the update's movement leaves it, before the wrap
        Vec2 expected;
    };
    const Case cases[] = {
        {1, Vec2(-0.1f, 1.0f), Vec2(8.23f, 1.0f)}, {1, Vec2(8.4f, 1.0f), Vec2(0.07f, 1.0f)},
        {1, Vec2(8.33f, 1.0f), Vec2(8.33f, 1.0f)},  // exactly the width stays
        {1, Vec2(4.0f, -0.5f), Vec2(4.0f, 1.5f)},  {1, Vec2(4.0f, 2.25f), Vec2(4.0f, 0.25f)},
        {0, Vec2(-0.1f, 2.5f), Vec2(-0.1f, 2.5f)}, {2, Vec2(8.4f, -1.0f), Vec2(8.4f, -1.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.wrap) << " " << c.landing.x << "," << c.landing.y);
        Particle p;
        makeStill(p);
        p.bounds = &world;
        p.wrap = c.wrap;
        p.pos = c.landing;  // motionless: the update only wraps
        p.update(0.1f);
        EXPECT_NEAR(c.expected.x, p.pos.x, 1e-5);
        EXPECT_NEAR(c.expected.y, p.pos.y, 1e-5);
    }
}

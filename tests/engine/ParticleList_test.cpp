/*
 * Tests ParticleList: emit copies a ParticleSpec into a new particle appended to a doubly linked
 * list, update moves particles and removes those that meet a removal rule, and the explosion and
 * warp-in emitters build particles from rand values. Each test runs on a fixture list whose bounds
 * point at one fixed world. The walk helper checks first, last, count and both link directions.
 * Rand-driven tests count the draws an emitter makes with randValuesTakenBy, then rebuild each
 * expected field from the value of a given draw through randValueAt.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/Bounds.h"
#include "engine/ParticleList.h"
#include "engine/Trig.h"
#include "tests/support/Cases.h"
#include "tests/support/TestSupport.h"

namespace {

// White, opaque, long-lived, motionless, undelayed; `life` doubles as a tag.
ParticleSpec stillSpec(float life = 10.0f)
{
    // Every field is set here, so a test only has to change the fields it exercises.
    ParticleSpec s;
    s.pos = Vec2(1.0f, 1.0f);
    s.vel = Vec2(0.0f, 0.0f);
    s.force = Vec2(0.0f, 0.0f);
    s.r = s.g = s.b = s.a = 1.0f;
    s.dr = s.dg = s.db = s.da = 0.0f;
    // With no decay the life stays as given, so it can tag a particle and later show its place in
    // the list.
    s.life = life;
    s.decay = 0.0f;
    s.width = s.height = 0.5f;
    s.widthDelta = s.heightDelta = 0.0f;
    s.frame = 0;
    s.mass = 1.0f;
    s.angle = 0.0f;
    s.spin = 0.0f;
    s.wrap = 0;
    s.delay = 0.0f;
    return s;
}

class ParticleListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The default position (1, 1) lies inside this 8.33 by 2 world.
        world.width = 8.33f;
        world.height = 2.0f;
        world.wrapX = 0;
        // Set before any emit, because each emit copies this pointer into the new particle.
        list.bounds = &world;
    }
    // The list's destructor leaves its particles to process exit.
    void TearDown() override { list.clear(); }

    // Checks first/last/count and both directions of the links; returns the
    // particles from first to last.
    std::vector<Particle*> walk() { return vtest::walkList(list.first, list.last, list.count); }

    Bounds world;
    ParticleList list;
};

// Copies a particle's fields back into a spec, so a particle built by an emitter can be emitted
// again on its own; sprites and bounds are left out because emit takes those from the list.
ParticleSpec specOf(const Particle* p)
{
    ParticleSpec s;
    s.pos = p->pos;
    s.vel = p->vel;
    s.force = p->force;
    s.r = p->r;
    s.g = p->g;
    s.b = p->b;
    s.a = p->a;
    s.dr = p->dr;
    s.dg = p->dg;
    s.db = p->db;
    s.da = p->da;
    s.life = p->life;
    s.decay = p->decay;
    s.width = p->width;
    s.height = p->height;
    s.widthDelta = p->widthDelta;
    s.heightDelta = p->heightDelta;
    s.frame = p->frame;
    s.mass = p->mass;
    s.angle = p->angle;
    s.spin = p->spin;
    s.wrap = p->wrap;
    s.delay = p->delay;
    return s;
}

}  // namespace

TEST_F(ParticleListTest, EmitCopiesTheSpecAndAppendsAtTheTail)
{
    // Every field gets a distinct value, so a dropped or swapped field during the copy shows as a
    // failed check.
    ParticleSpec s = stillSpec();
    s.pos = Vec2(1, 2);
    s.vel = Vec2(3, 4);
    s.force = Vec2(5, 6);
    s.r = 0.1f;
    s.g = 0.2f;
    s.b = 0.3f;
    s.a = 0.4f;
    s.dr = -0.5f;
    s.dg = -0.6f;
    s.db = -0.7f;
    s.da = -0.8f;
    s.life = 7.0f;
    s.decay = 0.9f;
    s.width = 1.1f;
    s.height = 1.2f;
    s.widthDelta = -0.01f;
    s.heightDelta = -0.02f;
    s.frame = 5;
    s.mass = 2.5f;
    s.angle = 33.0f;
    s.spin = 44.0f;
    s.wrap = 1;
    s.delay = 0.25f;
    // A particle already in the list, so the check on ps[0] can show that the new one goes to the
    // tail.
    list.emit(stillSpec(1.0f));
    list.emit(s);

    std::vector<Particle*> ps = walk();
    ASSERT_EQ(2u, ps.size());
    const Particle* p = ps[1];
    EXPECT_EQ(1.0f, p->pos.x);
    EXPECT_EQ(2.0f, p->pos.y);
    EXPECT_EQ(3.0f, p->vel.x);
    EXPECT_EQ(4.0f, p->vel.y);
    EXPECT_EQ(5.0f, p->force.x);
    EXPECT_EQ(6.0f, p->force.y);
    EXPECT_EQ(0.1f, p->r);
    EXPECT_EQ(0.2f, p->g);
    EXPECT_EQ(0.3f, p->b);
    EXPECT_EQ(0.4f, p->a);
    EXPECT_EQ(-0.5f, p->dr);
    EXPECT_EQ(-0.6f, p->dg);
    EXPECT_EQ(-0.7f, p->db);
    EXPECT_EQ(-0.8f, p->da);
    EXPECT_EQ(7.0f, p->life);
    EXPECT_EQ(0.9f, p->decay);
    EXPECT_EQ(1.1f, p->width);
    EXPECT_EQ(1.2f, p->height);
    EXPECT_EQ(-0.01f, p->widthDelta);
    EXPECT_EQ(-0.02f, p->heightDelta);
    EXPECT_EQ(5, p->frame);
    EXPECT_EQ(2.5f, p->mass);
    EXPECT_EQ(33.0f, p->angle);
    EXPECT_EQ(44.0f, p->spin);
    EXPECT_EQ(1, p->wrap);
    EXPECT_EQ(0.25f, p->delay);
    // Not part of the spec: emit takes these from the list.
    EXPECT_EQ(&list.sprites, p->sprites);
    EXPECT_EQ(&world, p->bounds);
    EXPECT_EQ(1.0f, ps[0]->life);  // the first one stays first
}

// The bounds pointer is taken at emit time, so changing list.bounds later affects only particles
// emitted afterwards.
TEST_F(ParticleListTest, ParticleKeepsTheBoundsItWasEmittedWith)
{
    ParticleSpec s = stillSpec();
    s.wrap = 1;
    list.emit(s);
    Bounds other = world;
    other.width = 100.0f;
    list.bounds = &other;
    list.emit(s);
    EXPECT_EQ(&world, list.first->bounds);
    EXPECT_EQ(&other, list.last->bounds);
}

// Each case emits one particle and runs one update of 0.1. Life must fall below 0 for removal, and
// exactly 0 is not enough. Colour goes only when all three channels are 0, and size only when both
// width and height are. A delay does not protect a particle from removal.
TEST_F(ParticleListTest, RemovalTests)
{
    struct Case {
        const char* what;
        void (*change)(ParticleSpec&);
        bool removed;
    };
    const Case cases[] = {
        {"life just below 0",
         [](ParticleSpec& s) {
             s.life = 0.05f;
             s.decay = 1.0f;
         },
         true},
        {"life exactly 0", [](ParticleSpec& s) { s.life = 0.0f; }, false},
        {"black but visible", [](ParticleSpec& s) { s.r = s.g = s.b = 0.0f; }, true},
        {"red and green 0, blue not",
         [](ParticleSpec& s) {
             s.r = s.g = 0.0f;
             s.b = 0.01f;
         },
         false},
        {"opacity faded to 0, long life",
         [](ParticleSpec& s) {
             s.a = 0.01f;
             s.da = -1.0f;
             s.life = 1000.0f;
         },
         true},
        {"width 0, height above 0", [](ParticleSpec& s) { s.width = 0.0f; }, false},
        {"both sizes shrunk to 0",
         [](ParticleSpec& s) {
             s.width = s.height = 0.004f;
             s.widthDelta = s.heightDelta = -0.005f;
         },
         true},
        {"opacity 0 and delayed",
         [](ParticleSpec& s) {
             s.a = 0.0f;
             s.delay = 2.0f;
         },
         true},
        {"delayed, with a life below 0",
         [](ParticleSpec& s) {
             s.life = -1.0f;
             s.delay = 2.0f;
         },
         true},
    };
    // Each case starts from an empty list; walk checks the links after the removal, and clear
    // leaves the list empty for the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSpec s = stillSpec();
        c.change(s);
        list.emit(s);
        list.update(0.1f);
        EXPECT_EQ(c.removed ? 0 : 1, list.count);
        walk();
        list.clear();
    }
}

// Removing a particle in the middle of update's walk must not skip its neighbours or break first,
// last or the links.
TEST_F(ParticleListTest, RemovingDuringTheWalkKeepsTheListConsistent)
{
    // Particles tagged by life 1..n; a life of 0.05 dies in the first update.
    struct Case {
        const char* what;
        int size;
        std::vector<int> dying;  // 0-based positions
    };
    const Case cases[] = {
        {"the only", 1, {0}}, {"the first", 3, {0}},         {"the last", 3, {2}},
        {"a middle", 3, {1}}, {"first and last", 4, {0, 3}}, {"all", 3, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < c.size; ++i) {
            ParticleSpec s = stillSpec(float(i + 1));
            // Decay 1 and a speed of 1 make a single update of 0.1 show in both the life and the x
            // position.
            s.decay = 1.0f;
            s.vel = Vec2(1.0f, 0.0f);
            for (int d : c.dying)
                if (d == i)
                    s.life = 0.05f;
            list.emit(s);
        }
        list.update(0.1f);
        std::vector<Particle*> survivors = walk();
        std::vector<float> tags;
        for (Particle* p : survivors) {
            // Every survivor got exactly one update: the walk went on past
            // each removed particle.
            EXPECT_FLOAT_EQ(1.1f, p->pos.x);
            // Adding back the 0.1 of decay recovers the tag: tag 2 leaves life 1.9, and 1.9 + 0.1
            // gives 2.
            tags.push_back(p->life + 0.1f);
        }
        std::vector<float> expected;
        for (int i = 0; i < c.size; ++i) {
            bool dies = false;
            for (int d : c.dying)
                dies = dies || d == i;
            if (!dies)
                expected.push_back(float(i + 1));
        }
        // Compared in order, so the survivors must also keep their emission order.
        ASSERT_EQ(expected.size(), tags.size());
        for (size_t i = 0; i < tags.size(); ++i)
            EXPECT_FLOAT_EQ(expected[i], tags[i]);
        list.clear();
    }
}

// Update, draw and clear must all work on an empty list.
TEST_F(ParticleListTest, EmptyListAndClear)
{
    list.update(0.1f);
    list.draw();
    list.clear();
    walk();

    for (int i = 0; i < 5; ++i)
        list.emit(stillSpec());
    list.clear();
    EXPECT_EQ(nullptr, list.first);
    EXPECT_EQ(nullptr, list.last);
    EXPECT_EQ(0, list.count);

    // After a clear, the next emit must rebuild the one-element state from scratch.
    list.emit(stillSpec(3.0f));
    ASSERT_NE(nullptr, list.first);
    EXPECT_EQ(list.first, list.last);
    EXPECT_EQ(nullptr, list.first->prev);
    EXPECT_EQ(nullptr, list.first->next);
    EXPECT_EQ(1, list.count);
}

// A ring is 20 particles, each taking two rand values: first the size, then the direction.
TEST_F(ParticleListTest, RingExplosionTakesFortyRandValuesSizeThenDirection)
{
    int taken = vtest::randValuesTakenBy(
        [this] { list.emitExplosion(700, Vec2(2.0f, 1.0f), ExplosionStyle::Ring); });
    EXPECT_EQ(40, taken);
    std::vector<Particle*> ps = walk();
    ASSERT_EQ(20u, ps.size());
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        const Particle* p = ps[i];
        // A draw of 1234 gives a size of 34 × 0.01 = 0.34 and a direction of 1234 % 360 = 154
        // degrees.
        const float size = (float)((vtest::randValueAt(2 * i) % 100) * 0.01);
        const int degrees = vtest::randValueAt(2 * i + 1) % 360;
        EXPECT_EQ(size, p->width);
        EXPECT_EQ(size, p->height);
        // Strength 700 gives a speed of 1/700 x 700, about 1.
        EXPECT_NEAR(fixedSinDeg(degrees), p->vel.x, 1e-6);
        EXPECT_NEAR(fixedCosDeg(degrees), p->vel.y, 1e-6);
        EXPECT_EQ(2.0f, p->pos.x);
        EXPECT_EQ(1.0f, p->pos.y);
        EXPECT_EQ(0.55f, p->a);
        EXPECT_EQ(30.0f, p->life);
        EXPECT_EQ(0, p->frame);
        EXPECT_EQ(0, p->wrap);
    }
}

TEST_F(ParticleListTest, RingExplosionOfStrengthZeroStandsStill)
{
    // Strength scales the speed, so 0 leaves every velocity exactly 0 while all 20 particles are
    // still made.
    list.emitExplosion(0, Vec2(1.0f, 1.0f), ExplosionStyle::Ring);
    ASSERT_EQ(20, list.count);
    for (Particle* p = list.first; p != nullptr; p = p->next) {
        EXPECT_EQ(0.0f, p->vel.x);
        EXPECT_EQ(0.0f, p->vel.y);
    }
}

TEST_F(ParticleListTest, SparkTakesThreeAndUnknownStylesTakeNone)
{
    // A spark is one particle made from three values: size, direction, speed.
    EXPECT_EQ(3, vtest::randValuesTakenBy(
                     [this] { list.emitExplosion(100, Vec2(1.0f, 1.0f), ExplosionStyle::Spark); }));
    ASSERT_EQ(1, list.count);
    // The size factor is about 1/300, so sizes run from 0 to about 0.33, and speeds run from 0 to
    // 0.099.
    const float size = (float)((vtest::randValueAt(0) % 100) * 0.0033333334);
    const int degrees = vtest::randValueAt(1) % 360;
    const float speed = (float)((vtest::randValueAt(2) % 100) * 0.001);
    EXPECT_EQ(size, list.first->width);
    EXPECT_NEAR(speed * fixedSinDeg(degrees), list.first->vel.x, 1e-7);
    EXPECT_NEAR(speed * fixedCosDeg(degrees), list.first->vel.y, 1e-7);
    EXPECT_EQ(3.0f, list.first->life);
    list.clear();

    // Plain ints outside the known styles make no particles and take no rand values.
    for (int style : {2, -1}) {
        EXPECT_EQ(
            0, vtest::randValuesTakenBy([&] { list.emitExplosion(100, Vec2(1.0f, 1.0f), style); }));
        EXPECT_EQ(0, list.count);
    }
}

TEST_F(ParticleListTest, RingParticleLifetime)
{
    // A large ring particle outlives its colour and its size: it goes when its
    // opacity, 0.55 falling by 0.01 per update, reaches 0. In single precision
    // 55 steps leave a sliver above 0, so the clamp to 0 comes in the 56th.
    list.emitExplosion(100, Vec2(4.0f, 1.0f), ExplosionStyle::Ring);
    // The fields a ring particle gets from the emitter are taken, then it is emitted again alone,
    // at the largest drawn size, so that its opacity runs out before its size does.
    ParticleSpec ring = specOf(list.first);
    list.clear();
    ring.width = ring.height = 0.99f;
    list.emit(ring);
    for (int i = 0; i < 55; ++i)
        list.update(0.1f);
    ASSERT_EQ(1, list.count);
    EXPECT_GT(list.first->a, 0.0f);
    // After 55 updates only a single-precision remainder of opacity is left.
    EXPECT_LT(list.first->a, 1e-6f);
    list.update(0.1f);
    EXPECT_EQ(0, list.count);
}

TEST_F(ParticleListTest, RingParticleOfSizeZeroGoesInTheFirstUpdate)
{
    list.emitExplosion(100, Vec2(4.0f, 1.0f), ExplosionStyle::Ring);
    // Give the first one the size draw of 0 and the second one of 0.01.
    list.first->width = list.first->height = 0.0f;
    list.first->next->width = list.first->next->height = 0.01f;
    // Saved before the update, because the first particle is removed and its links go with it.
    Particle* second = list.first->next;
    list.update(0.1f);
    EXPECT_EQ(second, list.first);
    EXPECT_EQ(19, list.count);
}

TEST_F(ParticleListTest, WarpInTakesSixHundredRandValuesAndEndsWithTheFlash)
{
    const Vec2 at(3.0f, 1.0f);
    // 150 sparks take four values each, 600 in all; the flash at the tail takes none, giving 151
    // particles.
    EXPECT_EQ(600, vtest::randValuesTakenBy([&] { list.emitWarpIn(at, 100.0f); }));
    std::vector<Particle*> ps = walk();
    ASSERT_EQ(151u, ps.size());

    const Particle* flash = ps.back();
    EXPECT_EQ(1, flash->frame);
    EXPECT_EQ(5.0f, flash->width);
    EXPECT_EQ(100.0f, flash->life);
    EXPECT_EQ(0.55f, flash->a);
    EXPECT_EQ(at.x, flash->pos.x);
    EXPECT_EQ(at.y, flash->pos.y);
    EXPECT_EQ(0.0f, flash->delay);

    // The first spark, from the first four values: delay, direction, one
    // unused, red.
    const Particle* spark = ps.front();
    // The delay runs from 0 to 99 × 0.05 = 4.95, the bound checked for every spark below.
    const float delay = (float)((vtest::randValueAt(0) % 100) * 0.05);
    const int degrees = vtest::randValueAt(1) % 360;
    // Red runs from 0 to 0.99 × 0.8 = 0.792.
    const float red = (float)((vtest::randValueAt(3) % 100) * 0.01 * 0.8);
    // The speed is the strength divided by 700: 100 / 700, about 0.143.
    const float speed = 100.0f / 700.0f;
    EXPECT_EQ(delay, spark->delay);
    EXPECT_EQ(red, spark->r);
    // The x velocity is a tenth of what the direction alone would give; y is not scaled.
    EXPECT_NEAR(speed * fixedSinDeg(degrees) * 0.1f, spark->vel.x, 1e-6);
    EXPECT_NEAR(speed * fixedCosDeg(degrees), spark->vel.y, 1e-6);
    // The spark starts five velocity units back from the target, so at 0.1 per update it needs 50
    // moving updates to get there.
    EXPECT_NEAR(at.x - spark->vel.x * 5.0f, spark->pos.x, 1e-6);
    EXPECT_NEAR(at.y - spark->vel.y * 5.0f, spark->pos.y, 1e-6);
    EXPECT_EQ(0.001f, spark->a);
    EXPECT_EQ(5.0f, spark->life);
    EXPECT_EQ(0, spark->frame);
    // The last particle, the flash, is left out.
    for (size_t i = 0; i + 1 < ps.size(); ++i) {
        EXPECT_GE(ps[i]->delay, 0.0f);
        EXPECT_LE(ps[i]->delay, 4.95f + 1e-6f);
    }
}

TEST_F(ParticleListTest, WarpInSparkArrivesAsItsLifeRunsOut)
{
    const Vec2 at(3.0f, 1.0f);
    list.emitWarpIn(at, 100.0f);
    // Follow every spark: count the updates in which it moved (those that
    // began with its delay run out).
    std::vector<Particle*> sparks;
    // Stopping at list.last leaves out the flash.
    for (Particle* p = list.first; p != list.last; p = p->next)
        sparks.push_back(p);
    std::vector<int> moving(sparks.size(), 0);
    std::vector<bool> gone(sparks.size(), false);
    for (int update = 0; update < 200 && list.count > 0; ++update) {
        std::vector<bool> movesNow(sparks.size());
        for (size_t i = 0; i < sparks.size(); ++i)
            movesNow[i] = !gone[i] && sparks[i]->delay <= 0.0f;
        list.update(0.1f);
        std::vector<bool> present(sparks.size(), false);
        for (Particle* p = list.first; p != nullptr; p = p->next)
            for (size_t i = 0; i < sparks.size(); ++i)
                if (p == sparks[i])
                    present[i] = true;
        // A spark arrives at `at` after its 50th moving update with its life of 5 just used up,
        // and it goes in the 51st, when the life falls below 0.
        for (size_t i = 0; i < sparks.size(); ++i) {
            if (gone[i])
                continue;
            if (movesNow[i])
                ++moving[i];
            if (!present[i]) {
                gone[i] = true;
                EXPECT_EQ(51, moving[i]) << "spark " << i;
            } else if (moving[i] == 50) {
                EXPECT_NEAR(at.x, sparks[i]->pos.x, 1e-4) << "spark " << i;
                EXPECT_NEAR(at.y, sparks[i]->pos.y, 1e-4) << "spark " << i;
                EXPECT_GE(sparks[i]->life, 0.0f);
                EXPECT_LT(sparks[i]->life, 0.001f);
            }
        }
    }
    for (size_t i = 0; i < sparks.size(); ++i)
        EXPECT_TRUE(gone[i]) << "spark " << i;
}

// Emitted alone, so the flash's own lifetime can be measured without the sparks around it.
TEST_F(ParticleListTest, WarpInFlashGoesAfterOneHundredUpdates)
{
    list.emitWarpIn(Vec2(3.0f, 1.0f), 100.0f);
    ParticleSpec flash = specOf(list.last);
    list.clear();
    list.emit(flash);  // alone, so its removal is seen apart from the sparks
    for (int i = 1; i <= 99; ++i)
        list.update(0.1f);
    ASSERT_EQ(1, list.count);
    // 99 updates bring the width from 5 down to 5 − 99 × 0.05 = 0.05; opacity and red are still
    // well above 0, yet the 100th update removes it.
    EXPECT_NEAR(0.05f, list.first->width, 1e-4);
    EXPECT_NEAR(0.451f, list.first->a, 1e-5);  // 0.001 less per update
    EXPECT_FLOAT_EQ(1.0f, list.first->r);
    list.update(0.1f);
    EXPECT_EQ(0, list.count);
    EXPECT_EQ(nullptr, list.first);
    EXPECT_EQ(nullptr, list.last);
}

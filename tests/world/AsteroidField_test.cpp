/*
 * Tests the asteroid field, a linked list of particles driven by rand. Spawning n asteroids takes
 * six rand values per asteroid and builds each one from those values in order. Update moves each
 * asteroid, wraps it across the world edges and removes only asteroids of size zero. A missing
 * picture is reported but the field still works. The fixture points the field at a bounds object
 * the test owns and frees the list in TearDown, so bounds must be set before spawn.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Bounds.h"
#include "tests/support/Cases.h"
#include "tests/support/TestSupport.h"
#include "world/AsteroidField.h"

namespace {

class AsteroidFieldTest : public ::testing::Test {
protected:
    // Allegro must be up before any AsteroidField is built, because constructing one loads its
    // picture, as the picture test at the end shows.
    static void SetUpTestSuite() { vtest::initAllegroHeadless(); }

    void SetUp() override
    {
        world = vtest::worldBounds();
        // The field keeps only a pointer, so `world` must outlive it. Members are destroyed in
        // reverse order, so `field` goes first.
        field.bounds = &world;
    }
    // The field leaves its asteroids to process exit; the tests free them.
    void TearDown() override { field.clear(); }

    // Follows the next links from first, which gives the asteroids in spawn order. The tests pair
    // each asteroid with its six rand values by this order.
    std::vector<Particle*> asteroids() const
    {
        std::vector<Particle*> list;
        for (Particle* p = field.first; p != nullptr; p = p->next)
            list.push_back(p);
        return list;
    }

    Bounds world;
    AsteroidField field;
};

// A seed whose first rand value is a multiple of 32767: the first asteroid
// spawned from it has size 0.
unsigned seedGivingSizeZero()
{
    // The search is bounded, and 0 means no seed was found. The caller asserts against 0 and
    // reseeds with the result, because this loop leaves rand at some other seed.
    for (unsigned seed = 2; seed < 10000000; ++seed) {
        srand(seed);
        // Only the first draw matters, since the size comes from the first of the six values. A
        // remainder of 0 gives size 0.
        if (rand() % 32767 == 0)
            return seed;
    }
    return 0;
}

struct SpawnCase : vtest::NamedCase {
    int n;
    int asteroids;
    int randValues;
};

class AsteroidFieldSpawn : public AsteroidFieldTest,
                           public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(AsteroidFieldSpawn, TakesSixRandValuesPerAsteroid)
{
    const SpawnCase& c = GetParam();
    // randValuesTakenBy counts the rand calls made inside the lambda. Fifty asteroids take 50 × 6
    // = 300, and spawning zero or a negative count takes none and adds none.
    EXPECT_EQ(c.randValues, vtest::randValuesTakenBy([&] { field.spawn(c.n); }));
    EXPECT_EQ(c.asteroids, field.count);
}

INSTANTIATE_TEST_SUITE_P(Counts, AsteroidFieldSpawn,
                         ::testing::Values(SpawnCase{"Fifty", 50, 50, 300},
                                           SpawnCase{"One", 1, 1, 6}, SpawnCase{"None", 0, 0, 0},
                                           SpawnCase{"Negative", -3, 0, 0}),
                         vtest::CaseName());

struct WrapCase : vtest::NamedCase {
    Vec2 pos, vel;
    Vec2 after;  // where one update of 0.1 leaves it
};

class AsteroidFieldWrap : public AsteroidFieldTest,
                          public ::testing::WithParamInterface<WrapCase> {};

TEST_P(AsteroidFieldWrap, DriftingOutOfTheWorldComesBackOnTheOtherSide)
{
    const WrapCase& c = GetParam();
    field.spawn(1);
    Particle* asteroid = field.first;
    asteroid->pos = c.pos;
    asteroid->vel = c.vel;
    // One update moves pos by vel × 0.1. For example, 0.001 + (-0.02 × 0.1) = -0.001 lands at
    // 8.329, one world width of 8.33 to the right, and 1.9995 + 0.001 = 2.0005 lands at 0.0005
    // across a height of 2.
    field.update(0.1f);
    // Wrapping must keep the asteroid in the list: it moves but is not removed.
    ASSERT_EQ(1, field.count);
    EXPECT_NEAR(c.after.x, asteroid->pos.x, 1e-5);
    EXPECT_NEAR(c.after.y, asteroid->pos.y, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, AsteroidFieldWrap,
    ::testing::Values(
        WrapCase{"PastTheLeftEdge", Vec2(0.001f, 1.0f), Vec2(-0.02f, 0.0f), Vec2(8.329f, 1.0f)},
        WrapCase{"PastTheTopEdge", Vec2(4.0f, 1.9995f), Vec2(0.0f, 0.01f), Vec2(4.0f, 0.0005f)},
        WrapCase{"PastTheRightEdge", Vec2(8.329f, 1.0f), Vec2(0.02f, 0.0f), Vec2(0.001f, 1.0f)},
        WrapCase{"PastTheBottomEdge", Vec2(4.0f, 0.0005f), Vec2(0.0f, -0.01f), Vec2(4.0f, 1.9995f)},
        WrapCase{"InsideTheWorld", Vec2(4.0f, 1.0f), Vec2(0.01f, -0.01f), Vec2(4.001f, 0.999f)}),
    vtest::CaseName());

}  // namespace

TEST_F(AsteroidFieldTest, EachAsteroidIsMadeFromItsSixValuesInOrder)
{
    // Restarting rand before spawn and again before reading back makes `values` the same 300
    // numbers that spawn consumed, in the same order.
    vtest::restartRand();
    field.spawn(50);
    std::vector<int> values(300);
    vtest::restartRand();
    for (int& v : values)
        v = rand() % 32767;

    const std::vector<Particle*> list = asteroids();
    ASSERT_EQ(50u, list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "asteroid " << i);
        const Particle* p = list[i];
        // Asteroid i owns values 6i through 6i+5. For example, asteroid 2 starts at values[12].
        const int* r = &values[6 * i];
        // Size, drift x, drift y, place x, place y, spin.
        const float size = (float)(r[0] * 2.4414808e-6);
        EXPECT_FLOAT_EQ(size, p->width);
        EXPECT_FLOAT_EQ(size, p->height);
        EXPECT_FLOAT_EQ(r[1] * 1.2207404e-6 - 0.02, p->vel.x);
        EXPECT_FLOAT_EQ(r[2] * 6.103702e-7 - 0.01, p->vel.y);
        EXPECT_FLOAT_EQ(r[3] * (double)world.width * 3.051851e-5, p->pos.x);
        EXPECT_FLOAT_EQ(r[4] * (double)world.height * 3.051851e-5, p->pos.y);
        EXPECT_FLOAT_EQ(r[5] * 0.0006103702, p->spin);

        // White, as opaque as ten times its size, ageless, of constant size,
        // unturned, wrapping, undelayed.
        EXPECT_EQ(1.0f, p->r);
        EXPECT_EQ(1.0f, p->g);
        EXPECT_EQ(1.0f, p->b);
        EXPECT_FLOAT_EQ(size * 10.0f, p->a);
        EXPECT_EQ(0.0f, p->dr);
        EXPECT_EQ(0.0f, p->dg);
        EXPECT_EQ(0.0f, p->db);
        EXPECT_EQ(0.0f, p->da);
        EXPECT_EQ(100.0f, p->life);
        EXPECT_EQ(0.0f, p->decay);
        EXPECT_EQ(0.0f, p->widthDelta);
        EXPECT_EQ(0.0f, p->heightDelta);
        EXPECT_EQ(0, p->frame);
        EXPECT_EQ(1.0f, p->mass);
        EXPECT_EQ(0.0f, p->angle);
        EXPECT_EQ(0.0f, p->force.x);
        EXPECT_EQ(0.0f, p->force.y);
        EXPECT_EQ(1, p->wrap);
        EXPECT_EQ(0.0f, p->delay);
        EXPECT_EQ(&field.sprites, p->sprites);
        EXPECT_EQ(&world, p->bounds);
    }
}

TEST_F(AsteroidFieldTest, AnAsteroidOfSizeZeroIsGoneAfterTheFirstUpdateTheOthersNever)
{
    const unsigned seed = seedGivingSizeZero();
    ASSERT_NE(0u, seed);
    // After this seed the first asteroid has size 0 and alpha 0. The other two take values 6 to
    // 17, which the asserts below require to give a nonzero width.
    srand(seed);
    field.spawn(3);
    const std::vector<Particle*> list = asteroids();
    ASSERT_EQ(3u, list.size());
    ASSERT_EQ(0.0f, list[0]->width);
    EXPECT_EQ(0.0f, list[0]->a);
    ASSERT_GT(list[1]->width, 0.0f);
    ASSERT_GT(list[2]->width, 0.0f);

    // The first update drops the zero-size asteroid and relinks first to the second. The 5000
    // further updates show that a nonzero size never ages out, since life stays 100 and decay is
    // 0.
    field.update(0.1f);
    EXPECT_EQ(2, field.count);
    EXPECT_EQ(list[1], field.first);
    EXPECT_EQ(list[2], field.last);
    for (int i = 0; i < 5000; ++i)
        field.update(0.1f);
    EXPECT_EQ(2, field.count);
}

TEST_F(AsteroidFieldTest, AsteroidsLastTheWholeRunInsideTheWorld)
{
    vtest::restartRand();
    field.spawn(50);
    // 20000 updates: more than five minutes of play at 60 passes a second.
    for (int i = 0; i < 20000; ++i)
        field.update(0.1f);
    // Even after 20000 updates every asteroid is still present with life 100. Its position stays
    // within 0..8.33 by 0..2 and its angle within 0..360, so wrapping and spin both stay in range
    // over a long run.
    ASSERT_EQ(50, field.count);
    for (const Particle* p : asteroids()) {
        EXPECT_EQ(100.0f, p->life);
        EXPECT_GE(p->pos.x, 0.0f);
        EXPECT_LE(p->pos.x, 8.33f);
        EXPECT_GE(p->pos.y, 0.0f);
        EXPECT_LE(p->pos.y, 2.0f);
        EXPECT_GE(p->angle, 0.0f);
        EXPECT_LE(p->angle, 360.0f);
    }
}

// There is no fixture here. The field is built in an empty scratch directory, so the relative
// picture path cannot load. The inner scope destroys the field before the working directory is
// restored.
TEST(AsteroidFieldPicture, AMissingPictureIsReportedAndTheFieldWorksAllTheSame)
{
    vtest::initAllegroHeadless();
    char here[4096];
    ASSERT_NE(nullptr, getcwd(here, sizeof here));
    ASSERT_EQ(0, chdir(vtest::makeScratchDir("vexmoor-noasteroid").c_str()));
    vtest::clearMessages();
    {
        AsteroidField field;
        EXPECT_EQ((std::vector<std::string>{"Error Loading Bitmap!", "./Asteroids/Asteroid.bmp"}),
                  vtest::messages());
        // A texture id of 0 is what the field keeps when loading fails. Spawning and updating with
        // it must still give all 50 asteroids.
        EXPECT_EQ(0u, field.sprites.textures[0].texture);

        Bounds world = vtest::worldBounds();
        field.bounds = &world;
        field.spawn(50);
        field.update(0.1f);
        EXPECT_EQ(50, field.count);
        field.clear();
    }
    EXPECT_EQ(0, chdir(here));
}

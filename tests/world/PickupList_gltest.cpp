/*
 * Draws pickups in a GL fixture against a generated sheet to check three things. PickupList::draw
 * takes a set number of rand values, and it adds blue sparkle particles to the effects list. A
 * collected pickup still renders until the next update removes it. SetUp writes
 * pickups/pickups.bmp under the scratch directory and changes into it before building the
 * TestGame. The list loads ./pickups/pickups.bmp when it is constructed, so this order matters.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <allegro.h>

#include "tests/support/GlFixture.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestSupport.h"

namespace {

// Magenta everywhere except a white 32x32 tile 0, which is the white that the collected type-0
// pickup shows at the view's centre.
void paintPickupSheet(BITMAP* bmp)
{
    clear_to_color(bmp, makecol32(255, 0, 255));
    rectfill(bmp, 0, 0, 31, 31, makecol32(255, 255, 255));
}

class PickupListDraw : public vtest::GlTest {
protected:
    void SetUp() override
    {
        vtest::GlTest::SetUp();
        mkdir((scratchDir() + "/pickups").c_str(), 0755);
        writeBitmap("pickups/pickups.bmp", 256, 256, paintPickupSheet);
        ASSERT_EQ(0, chdir(scratchDir().c_str()));
        world.reset(new vtest::TestGame());
        // Emptying the effects list here means effects.count only counts sparkles from the draws
        // in each test.
        world->effects.clear();
    }
    void TearDown() override { world.reset(); }

    std::unique_ptr<vtest::TestGame> world;
};

TEST_F(PickupListDraw, EachPickupTakesOneRandValueAndEachSparkleTwoMore)
{
    // An empty list takes no values.
    EXPECT_EQ(0, vtest::randValuesTakenBy([&] { world->pickups.draw(); }));

    const int n = 12;
    for (int i = 0; i < n; ++i)
        world->pickups.add(0, 0.2f * i, 0.5f, 100);
    // The sparkles that the start of the sequence gives: one in five values
    // (on average) that is 1 modulo 5 brings two more.
    srand(1);
    int expectedTaken = 0, expectedSparkles = 0;
    for (int i = 0; i < n; ++i) {
        ++expectedTaken;
        // Each pickup takes one value per draw. When that value is 1 modulo 5, the sparkle takes
        // two more, so twelve pickups take 12 values plus 2 for each sparkle.
        if (rand() % 5 == 1) {
            rand();
            rand();
            expectedTaken += 2;
            ++expectedSparkles;
        }
    }
    // A seed that gave no sparkle would leave the sparkle check testing nothing.
    ASSERT_GT(expectedSparkles, 0) << "the case needs at least one sparkle";

    EXPECT_EQ(expectedTaken, vtest::randValuesTakenBy([&] { world->pickups.draw(); }));
    EXPECT_EQ(expectedSparkles, world->effects.count);
}

TEST_F(PickupListDraw, SparklesAreBlueAndSlow)
{
    world->pickups.add(0, 1, 0.5f, 100);
    // One pickup takes one value per frame until the first that is 1 modulo
    // 5; the two after it are the sparkle's numbers.
    int i = 0;
    // Frames 0 to i-1 each take one value and spawn nothing, and frame i spawns the sparkle.
    while (vtest::randValueAt(i) % 5 != 1)
        ++i;
    int r1 = vtest::randValueAt(i + 1) % 100;
    int r2 = vtest::randValueAt(i + 2) % 100;
    ASSERT_NE(r1, r2) << "the case needs two different numbers";
    // Restarts the sequence so the draws below consume the same values that randValueAt indexes.
    vtest::restartRand();
    // This runs i + 1 frames, so the last one is the sparkling frame.
    for (int frame = 0; frame <= i; ++frame)
        world->pickups.draw();
    ASSERT_EQ(1, world->effects.count);
    // The first number sets the vertical speed, the second the horizontal.
    EXPECT_FLOAT_EQ(r2 * 0.002f - 0.1f, world->effects.first->vel.x);
    EXPECT_FLOAT_EQ(r1 * 0.002f - 0.1f, world->effects.first->vel.y);

    for (int frame = 0; frame < 200; ++frame)
        world->pickups.draw();
    // At about one sparkle per five frames, 200 frames should give far more than ten.
    ASSERT_GT(world->effects.count, 10);
    for (Particle* p = world->effects.first; p; p = p->next) {
        // Effects are not updated here, so each sparkle still sits where it was spawned, at the
        // pickup.
        EXPECT_EQ(1.0f, p->pos.x);
        EXPECT_EQ(0.5f, p->pos.y);
        EXPECT_GE(p->vel.x, -0.1f);
        // A value of 99 gives 99 * 0.002 - 0.1 = 0.098, and the bound leaves room for rounding.
        EXPECT_LE(p->vel.x, 0.0981f);
        EXPECT_GE(p->vel.y, -0.1f);
        EXPECT_LE(p->vel.y, 0.0981f);
        EXPECT_EQ(0.2f, p->r);
        EXPECT_EQ(1.0f, p->b);
        EXPECT_EQ(-0.3f, p->da);
        EXPECT_EQ(0.3f, p->width);
        EXPECT_EQ(-0.003f, p->heightDelta);
        EXPECT_EQ(100.0f, p->life);
    }
}

TEST_F(PickupListDraw, ACollectedPickupIsDrawnOnceMore)
{
    world->ship.pos = Vec2(0, 0);
    world->pickups.add(0, 0, 0, 100);
    // The touch ends the pickup's life but leaves it in the list.
    world->collisions.pickupsTouchPlayer(&world->ship);

    world->pickups.draw();
    vtest::Rgba centre = pixelAtView(0, 0);
    EXPECT_TRUE(vtest::near(centre, vtest::Rgba{255, 255, 255, 255})) << vtest::describe(centre);
    // 0.05 across.
    EXPECT_TRUE(vtest::near(pixelAtView(0.04f, 0), vtest::Rgba{0, 0, 0, 0}));

    world->pickups.update(0.1f);
    EXPECT_EQ(0, world->pickups.count);
    // Clearing the buffer means the check below only sees what the third draw paints.
    glClear(GL_COLOR_BUFFER_BIT);
    world->pickups.draw();
    EXPECT_TRUE(vtest::near(pixelAtView(0, 0), vtest::Rgba{0, 0, 0, 0}));
}

}  // namespace

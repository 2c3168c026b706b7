/*
 * Draw tests for enemies on the GL fixture. Each test updates or places enemies, clears the frame,
 * draws the enemy list and reads pixel colours at view positions. A small generated sheet with
 * known colours per tile shows which tile and which mirroring a draw used. The warm-up, the hit
 * flash, the exhaust puffs and the snake's segments are checked the same way, with the ship placed
 * at (7, 1.9), away from the enemies drawn near the origin.
 */
#include "tests/support/GlFixture.h"

#include <cmath>
#include <cstdlib>

#include "tests/support/TestGame.h"
#include "tests/support/TestSupport.h"
#include "world/Crawler.h"
#include "world/Red.h"
#include "world/SnakeBoss.h"
#include "world/SpaceFlyer.h"
#include "world/Ufo.h"

namespace {

const vtest::Rgba kBlack = {0, 0, 0, 255};
const vtest::Rgba kWhite = {255, 255, 255, 255};
const vtest::Rgba kRed = {255, 0, 0, 255};
const vtest::Rgba kGreen = {0, 255, 0, 255};
const vtest::Rgba kBlue = {0, 0, 255, 255};

// Tile 0: left half red, right half green; tile 1 blue; the rest magenta.
void paintSheet(BITMAP* bmp)
{
    clear_to_color(bmp, makecol32(255, 0, 255));
    // Columns 0 to 15 are red and 16 to 31 green, the two halves of tile 0, so a mirrored draw
    // swaps which colour lies left of the centre.
    rectfill(bmp, 0, 0, 15, 31, makecol32(255, 0, 0));
    rectfill(bmp, 16, 0, 31, 31, makecol32(0, 255, 0));
    rectfill(bmp, 32, 0, 63, 31, makecol32(0, 0, 255));
}

class EnemyDrawTest : public vtest::GlTest {
protected:
    vtest::TestGame rig;

    void SetUp() override
    {
        GlTest::SetUp();
        rig.ship.pos = Vec2(7.0f, 1.9f);
    }

    void redraw()
    {
        // Clearing to black first makes any pixel no enemy covers read black.
        glClear(GL_COLOR_BUFFER_BIT);
        rig.enemies.draw();
    }

    static std::string sheet() { return writeBitmap("enemy-sheet.bmp", 256, 256, paintSheet); }
};

#define EXPECT_COLOUR(expected, actual)                                                            \
    EXPECT_TRUE(vtest::near(actual, expected)) << vtest::describe(actual)

TEST_F(EnemyDrawTest, ShownFromTheUpdateThatEndsItsWarmUp)
{
    rig.enemies.spawn(EnemyKind::Crawler, 0.5f, 0.5f);  // its sheet is missing: a plain quad
    // After 90 updates the delay is still slightly positive and nothing is drawn; the 91st update
    // takes it to zero and the enemy shows.
    for (int i = 0; i < 90; ++i)
        rig.enemies.update(0.1f);
    redraw();
    EXPECT_COLOUR(kBlack, pixelAtView(0.5f, 0.5f));
    rig.enemies.update(0.1f);
    redraw();
    EXPECT_COLOUR(kWhite, pixelAtView(0.5f, 0.5f));
    // 0.6 lies past the crawler's 0.1 width centred at 0.5, so the pixel outside the quad reads
    // black.
    EXPECT_COLOUR(kBlack, pixelAtView(0.6f, 0.5f));
}

TEST_F(EnemyDrawTest, AnyFacingButOneIsMirroredAndAHitFlashesWhite)
{
    rig.enemies.crawlerSheet.loadSheet(sheet().c_str());
    Crawler* c = rig.spawnActive<Crawler>(EnemyKind::Crawler, 0.0f, 0.0f);
    c->width = c->height = 0.5f;
    struct Case {
        int facing;
        float hitFlash;
        vtest::Rgba left, right;
    };
    // Facing 0 draws mirrored just as -1 does, and any hitFlash above zero paints the whole sprite
    // white.
    const Case cases[] = {{1, 0.0f, kRed, kGreen},
                          {-1, 0.0f, kGreen, kRed},
                          {0, 0.0f, kGreen, kRed},
                          {1, 0.1f, kWhite, kWhite}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.facing << " " << k.hitFlash);
        c->facing = k.facing;
        c->hitFlash = k.hitFlash;
        redraw();
        // -0.1 and 0.1 fall in the left and right halves of the 0.5-wide sprite at the origin.
        EXPECT_COLOUR(k.left, pixelAtView(-0.1f, 0.0f));
        EXPECT_COLOUR(k.right, pixelAtView(0.1f, 0.0f));
    }
}

TEST_F(EnemyDrawTest, UfoShowsItsAnimationFrame)
{
    rig.enemies.ufoSheet.loadSheet(sheet().c_str());
    Ufo* u = rig.spawnActive<Ufo>(EnemyKind::Ufo, 0.0f, 0.0f);
    u->width = u->height = 0.5f;
    // Frame 1 selects the blue tile 1, so the left sample is blue instead of red.
    u->frame = 1;
    redraw();
    EXPECT_COLOUR(kBlue, pixelAtView(-0.1f, 0.0f));
}

TEST_F(EnemyDrawTest, SpaceFlyerAndRedPuffOnceAFrameFromTheirRandomValues)
{
    SpaceFlyer* f = rig.spawnActive<SpaceFlyer>(EnemyKind::SpaceFlyer, 0.5f, 0.5f);
    int particles = rig.effects.count;
    // The flyer's draw takes two random values and adds one particle; randValueAt returns those
    // values in draw order, so the expected offsets can be rebuilt from them.
    EXPECT_EQ(2, vtest::randValuesTakenBy([&] { f->draw(); }));
    ASSERT_EQ(particles + 1, rig.effects.count);
    // Exhaust on the facing side, 0.03 out, vertical offsets from the draws.
    const int r1 = vtest::randValueAt(0) % 10;
    const int r2 = vtest::randValueAt(1) % 10;
    Particle* puff = rig.effects.last;
    EXPECT_FLOAT_EQ(0.53f, puff->pos.x);
    // For example, a second value ending in 7 gives y = 0.5 + 0.028 - 0.015 = 0.513.
    EXPECT_NEAR(0.5f + r2 * 0.004f - 0.015f, puff->pos.y, 1e-6);
    EXPECT_FLOAT_EQ(0.03f, puff->vel.x);
    EXPECT_NEAR(r1 * 0.004f - 0.02f, puff->vel.y, 1e-6);
    EXPECT_FLOAT_EQ(0.05f, puff->width);
    EXPECT_EQ(300.0f, puff->life);

    Red* r = rig.spawnActive<Red>(EnemyKind::Red, -0.5f, 0.5f);
    rig.ship.pos = Vec2(-1.0f, 0.5f);  // to the left: the Red turns to 0 degrees
    particles = rig.effects.count;
    EXPECT_EQ(1, vtest::randValuesTakenBy([&] { r->draw(); }));
    ASSERT_EQ(particles + 1, rig.effects.count);
    puff = rig.effects.last;
    // The spread is a whole number of degrees from -30 to 29: a value of 425 gives 42 - 30 = 12
    // degrees, converted to radians with pi taken as 3.14.
    const int spread = (vtest::randValueAt(0) % 600) / 10 - 30;
    const double e = spread * 3.14 / 180.0;
    EXPECT_NEAR(std::cos(e) * 0.1, puff->vel.x, 1e-6);
    EXPECT_NEAR(std::sin(e) * 0.1, puff->vel.y, 1e-6);
    EXPECT_FLOAT_EQ(0.05f, puff->width) << "a Red at rest puffs at 0.05";

    // Warming up, neither draws nor draws a random value.
    rig.enemies.spawn(EnemyKind::SpaceFlyer, 0.0f, 0.0f);
    rig.enemies.spawn(EnemyKind::Red, 0.0f, 0.0f);
    particles = rig.effects.count;
    // The last enemy is the Red and the one before it is the flyer, both still warming up. Calling
    // their draw directly tests draw's own warm-up check.
    EXPECT_EQ(0, vtest::randValuesTakenBy([&] {
                  rig.enemies.last->draw();
                  rig.enemies.last->prev->draw();
              }));
    EXPECT_EQ(particles, rig.effects.count);
}

TEST_F(EnemyDrawTest, SnakeShowsTailEveryFourthBodyPointAndHead)
{
    rig.enemies.spawn(EnemyKind::SmallSnake, 0.0f, 0.0f);
    SnakeBoss* s = static_cast<SnakeBoss*>(rig.enemies.last);
    // The delay is zeroed here because spawn starts it at 9, and a warming enemy draws nothing.
    s->delay = 0.0f;
    s->vel = Vec2(0.0f, 0.0f);  // at rest: the head is drawn unturned
    for (int i = 0; i < s->segmentCount; ++i)
        s->trail[i] = Vec2(-1.2f + 0.08f * i, 0.0f);
    redraw();
    // Points 0.08 apart: the head (0), the body at 4, 8, ..., 24, the tail
    // (29), but not 28; the points halfway between two drawn ones stay dark.
    for (int i = 0; i < s->segmentCount; ++i) {
        SCOPED_TRACE(i);
        const vtest::Rgba seen = pixelAtView(s->trail[i].x, 0.0f);
        if (i == 29 || (i % 4 == 0 && i <= 26)) {
            EXPECT_COLOUR(kWhite, seen);
        } else if (i % 4 == 2 || i == 28) {
            EXPECT_COLOUR(kBlack, seen);
        }
    }
}

}  // namespace

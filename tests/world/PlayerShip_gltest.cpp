/*
 * Renders the player ship in a GL fixture against a generated sheet whose tiles have known
 * colours. It samples pixels left and right of the ship's centre to tell which tile was drawn and
 * whether it was mirrored. It also covers what draw does besides painting. The ship turns by the
 * arrow keys unless a fire key is held, and each draw adds one exhaust particle to the effects
 * list using two rand values. SetUp writes Ships/Ship.bmp in the scratch directory and changes
 * into it before the TestGame is built, so that the ship loads this sheet.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <allegro.h>

#include "tests/support/GlFixture.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestSupport.h"

namespace {

// Ship sheet: tile 0 red on its left half and green on its right, tile 1
// blue, tile 2 yellow; everything else magenta.
void paintShipSheet(BITMAP* bmp)
{
    clear_to_color(bmp, makecol32(255, 0, 255));
    rectfill(bmp, 0, 0, 15, 31, makecol32(255, 0, 0));
    rectfill(bmp, 16, 0, 31, 31, makecol32(0, 255, 0));
    rectfill(bmp, 32, 0, 63, 31, makecol32(0, 0, 255));
    rectfill(bmp, 64, 0, 95, 31, makecol32(255, 255, 0));
}

class PlayerShipDraw : public vtest::GlTest {
protected:
    void SetUp() override
    {
        vtest::GlTest::SetUp();
        mkdir((scratchDir() + "/Ships").c_str(), 0755);
        writeBitmap("Ships/Ship.bmp", 256, 256, paintShipSheet);
        ASSERT_EQ(0, chdir(scratchDir().c_str()));
        world.reset(new vtest::TestGame());
        ship = &world->ship;
        ship->pos = Vec2(0, 0);  // the fixture's view is centred on the origin
        // Emptying the effects list means the exhaust test sees only its own particle.
        world->effects.clear();
    }
    void TearDown() override
    {
        vtest::releaseAllKeys();
        world.reset();
    }

    // The ship is 0.1 wide: sample a little left and right of its centre.
    vtest::Rgba left() { return pixelAtView(-0.025f, 0); }
    vtest::Rgba right() { return pixelAtView(0.025f, 0); }

    std::unique_ptr<vtest::TestGame> world;
    PlayerShip* ship = nullptr;
};

const vtest::Rgba kRed = {255, 0, 0, 255};
const vtest::Rgba kGreen = {0, 255, 0, 255};
const vtest::Rgba kBlue = {0, 0, 255, 255};
const vtest::Rgba kYellow = {255, 255, 0, 255};

TEST_F(PlayerShipDraw, DrawsItsTileMirroredByFacing)
{
    // At rest with facing 1, tile 0 is drawn as it is: red on the left, green on the right.
    ship->draw();
    EXPECT_TRUE(vtest::near(left(), kRed)) << vtest::describe(left());
    EXPECT_TRUE(vtest::near(right(), kGreen)) << vtest::describe(right());
    // Nothing beyond its 0.1 x 0.1.
    EXPECT_TRUE(vtest::near(pixelAtView(0.07f, 0), vtest::Rgba{0, 0, 0, 0}));
    EXPECT_TRUE(vtest::near(pixelAtView(0, 0.07f), vtest::Rgba{0, 0, 0, 0}));

    glClear(GL_COLOR_BUFFER_BIT);
    // Facing -1 mirrors the tile horizontally.
    ship->facing = -1;
    ship->draw();
    EXPECT_TRUE(vtest::near(left(), kGreen)) << vtest::describe(left());
    EXPECT_TRUE(vtest::near(right(), kRed)) << vtest::describe(right());
}

TEST_F(PlayerShipDraw, ClimbingAndDivingShowTheirTiles)
{
    ship->vel = Vec2(0, 0.1f);  // just above the double 0.1
    ship->draw();
    EXPECT_TRUE(vtest::near(left(), kBlue)) << vtest::describe(left());
    // -0.5 is below -0.1, so the ship draws tile 2 over the blue one.
    ship->vel = Vec2(0, -0.5f);
    ship->draw();
    EXPECT_TRUE(vtest::near(left(), kYellow)) << vtest::describe(left());
}

// Each case gives a starting facing, the keys held during one draw, and the facing expected after
// it.
struct FacingCase {
    int startFacing;
    std::vector<int> held;
    int facing;
};

TEST_F(PlayerShipDraw, TurnsByTheArrowsOnlyWhileNoFireKeyIsHeld)
{
    // Space, either control key and Z each count as fire. With any of them held, the arrows leave
    // the facing alone.
    const FacingCase cases[] = {
        {1, {KEY_LEFT}, -1},
        {-1, {KEY_RIGHT}, 1},
        {-1, {KEY_LEFT, KEY_RIGHT}, 1},  // right wins
        {1, {}, 1},
        {-1, {}, -1},
        {1, {KEY_LEFT, KEY_SPACE}, 1},
        {1, {KEY_LEFT, KEY_LCONTROL}, 1},
        {1, {KEY_LEFT, KEY_RCONTROL}, 1},
        {1, {KEY_LEFT, KEY_Z}, 1},
        {-1, {KEY_RIGHT, KEY_Z}, -1},
    };
    for (const FacingCase& c : cases) {
        // Each case starts with no keys held.
        vtest::releaseAllKeys();
        for (int k : c.held)
            vtest::setKey(k, true);
        ship->facing = c.startFacing;
        ship->draw();
        EXPECT_EQ(c.facing, ship->facing)
            << "case starting " << c.startFacing << " with " << c.held.size() << " keys";
    }
}

TEST_F(PlayerShipDraw, EachDrawTakesTwoRandValuesForOneExhaustParticle)
{
    ship->pos = Vec2(1, 1);
    ship->vel = Vec2(0.3f, -0.4f);  // speed 0.5
    ship->facing = -1;
    // Draw takes no values apart from the two for its exhaust particle.
    EXPECT_EQ(2, vtest::randValuesTakenBy([&] { ship->draw(); }));
    ASSERT_EQ(1, world->effects.count);

    // Moving and steering take none: an undrawn ship leaves the sequence alone.
    vtest::setKey(KEY_UP, true);
    EXPECT_EQ(0, vtest::randValuesTakenBy([&] { world->updateShipOnly(); }));

    // The draw took values 0 and 1. The first, taken modulo 10 and scaled by 0.004, jitters vel.y
    // and the second jitters pos.y. For example, 5 gives a pos.y offset of 5 * 0.004 - 0.015 =
    // 0.005.
    int r1 = vtest::randValueAt(0) % 10;
    int r2 = vtest::randValueAt(1) % 10;
    Particle* p = world->effects.first;
    // With facing -1, the particle starts 0.03 to the right of the ship and gains 0.03 of x speed.
    EXPECT_FLOAT_EQ(1.0f + 0.03f, p->pos.x);
    EXPECT_FLOAT_EQ(1.0f + r2 * 0.004f - 0.015f, p->pos.y);
    EXPECT_FLOAT_EQ(0.3f + 0.03f, p->vel.x);
    EXPECT_FLOAT_EQ(-0.4f + r1 * 0.004f - 0.02f, p->vel.y);
    // The size grows with the square of the speed: 0.5 * 0.5 + 0.08 = 0.33.
    EXPECT_FLOAT_EQ(0.5f * 0.5f + 0.08f, p->width);
    EXPECT_FLOAT_EQ(p->width, p->height);
    EXPECT_EQ(300.0f, p->life);
    EXPECT_EQ(0.9f, p->r);
    EXPECT_EQ(0.55f, p->a);
    EXPECT_EQ(-0.3f, p->db);
    EXPECT_EQ(-0.001f, p->widthDelta);
    EXPECT_EQ(0.0f, p->force.y);
}

}  // namespace

/*
 * Tests PlayerShip headless through a TestGame. handleInput turns the arrow keys into a force.
 * update integrates the force with mass 1, damps the velocity by 0.9, holds the position 0.05
 * inside the world's edges, and eases the camera offset. tilt and tile read the current velocity.
 * updateShipOnly runs input and update together, and the fire keys add projectiles to the game's
 * list. Keys are released in both SetUp and TearDown so that none carries into another test.
 */
#include <gtest/gtest.h>

#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "tests/support/NamedCase.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestSupport.h"

namespace {

class PlayerShipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vtest::initAllegroHeadless();
        vtest::releaseAllKeys();
        vtest::clearMessages();
        world.reset(new vtest::TestGame());
        ship = &world->ship;
        // The ship starts at (1, 1), well inside every edge.
        ship->pos = Vec2(1, 1);
    }
    void TearDown() override
    {
        vtest::releaseAllKeys();
        world.reset();
    }

    std::unique_ptr<vtest::TestGame> world;
    PlayerShip* ship = nullptr;
};

TEST_F(PlayerShipTest, ReportsItsMissingSheetOnce)
{
    // Only the ship's sheet is missing in the test directory.
    EXPECT_EQ(1u, std::count(vtest::messages().begin(), vtest::messages().end(),
                             std::string("Error Loading Bitmap: ./Ships/Ship.bmp")));
}

TEST_F(PlayerShipTest, OppositeArrowsCancel)
{
    vtest::setKey(KEY_LEFT, true);
    vtest::setKey(KEY_RIGHT, true);
    vtest::setKey(KEY_UP, true);
    vtest::setKey(KEY_DOWN, true);
    ship->handleInput();
    // Opposite arrows cancel to exactly zero, so with no velocity the update leaves the ship where
    // it is.
    EXPECT_EQ(0.0f, ship->force.x);
    EXPECT_EQ(0.0f, ship->force.y);
    ship->update(0.1f);
    EXPECT_EQ(1.0f, ship->pos.x);
    EXPECT_EQ(1.0f, ship->pos.y);
}

TEST_F(PlayerShipTest, OneArrowSettlesAtTheSpeedItSustains)
{
    vtest::setKey(KEY_RIGHT, true);
    // Each update sets v = 0.9 (v + F * 0.1) and moves by (v + F * 0.1) * 0.1, so the speed
    // settles where v = 0.9F. The expected 0.135 and step 0.015 fit F = 0.15, since (0.135 +
    // 0.015) * 0.1 = 0.015.
    for (int i = 0; i < 150; ++i)
        world->updateShipOnly();
    EXPECT_NEAR(0.135f, ship->vel.x, 1e-5);
    float before = ship->pos.x;
    world->updateShipOnly();
    EXPECT_NEAR(0.015f, ship->pos.x - before, 1e-5);
    EXPECT_EQ(0.0f, ship->vel.y);
}

TEST_F(PlayerShipTest, UpdateIntegratesThenDampsOnceAndClearsTheForce)
{
    ship->force = Vec2(0.3f, -0.15f);
    ship->update(0.1f);
    // vel = force / mass * dt, pos += vel * dt, then vel *= 0.9.
    Vec2 vel = Vec2(0.3f, -0.15f) / 1.0f * 0.1f;
    EXPECT_EQ(1.0f + vel.x * 0.1f, ship->pos.x);
    EXPECT_EQ(1.0f + vel.y * 0.1f, ship->pos.y);
    EXPECT_EQ(vel.x * 0.9f, ship->vel.x);
    EXPECT_EQ(vel.y * 0.9f, ship->vel.y);
    EXPECT_EQ(0.0f, ship->force.x);
    EXPECT_EQ(0.0f, ship->force.y);
}

TEST_F(PlayerShipTest, LeftWhileFiringMovesLeftAndKeepsFiring)
{
    vtest::setKey(KEY_SPACE, true);
    vtest::setKey(KEY_LEFT, true);
    world->updateShipOnly();
    EXPECT_LT(ship->vel.x, 0.0f);
    EXPECT_LT(ship->pos.x, 1.0f);
    // Input never turns the ship: it fires in the direction it faces.
    EXPECT_EQ(1, ship->facing);
    // One firing update adds two projectiles, and the last one flies at angle 0.
    ASSERT_EQ(2, world->projectiles.count);
    EXPECT_EQ(0.0f, world->projectiles.last->angle);
}

// Each case gives a start position and velocity near one edge, and the position and velocity
// expected after one update of 0.1.
struct EdgeCase : vtest::NamedCase {
    Vec2 pos;
    Vec2 vel;
    Vec2 expectedPos;
    Vec2 expectedVel;  // the component that hit the edge is zeroed
};

class PlayerShipEdges : public PlayerShipTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(PlayerShipEdges, StopAtTheMarginInsideTheWorld)
{
    const EdgeCase& c = GetParam();
    ship->pos = c.pos;
    ship->vel = c.vel;
    ship->update(0.1f);
    EXPECT_FLOAT_EQ(c.expectedPos.x, ship->pos.x);
    EXPECT_FLOAT_EQ(c.expectedPos.y, ship->pos.y);
    EXPECT_FLOAT_EQ(c.expectedVel.x, ship->vel.x);
    EXPECT_FLOAT_EQ(c.expectedVel.y, ship->vel.y);
}

// In the left row, moving from 0.06 at -1 would reach -0.04, so x is held at 0.05 and vel.x is
// zeroed. The free axis moves to 1.01 and damps to 0.09. In the top row, 1.94 + 0.1 is held at
// 1.95.
INSTANTIATE_TEST_SUITE_P(
    FourEdges, PlayerShipEdges,
    ::testing::Values(
        // Past the right edge: W - 0.05 = 8.28.
        EdgeCase{{"right"}, Vec2(8.27f, 1), Vec2(1, 0), Vec2(8.33f - 0.05f, 1), Vec2(0, 0)},
        EdgeCase{{"left"}, Vec2(0.06f, 1), Vec2(-1, 0.1f), Vec2(0.05f, 1.01f), Vec2(0, 0.09f)},
        EdgeCase{{"top"}, Vec2(3, 1.94f), Vec2(0.1f, 1), Vec2(3.01f, 1.95f), Vec2(0.09f, 0)},
        EdgeCase{{"bottom"}, Vec2(3, 0.06f), Vec2(0, -1), Vec2(3, 0.05f), Vec2(0, 0)}),
    vtest::CaseName());

TEST_F(PlayerShipTest, CameraStartsAtTheLeftEdgeAndEasesTowardSixTenthsAhead)
{
    Vec2 c = ship->cameraPosition();
    // With no offset, x is held to at least 1.33, and y comes out 1.
    EXPECT_EQ(1.33f, c.x);
    EXPECT_EQ(1.0f, c.y);

    ship->pos = Vec2(3, 1);
    // The offset closes 1 % of its gap to 0.6 times the facing in each update, so the first update
    // gives 0.01 * 0.6 = 0.006.
    ship->update(0.1f);
    // 1 % of the gap per update.
    EXPECT_FLOAT_EQ(0.006f, ship->cameraOffsetX);
    for (int i = 0; i < 69; ++i)
        ship->update(0.1f);
    EXPECT_NEAR(0.3f, ship->cameraOffsetX, 0.005f);  // about half-way after 70 updates
    for (int i = 0; i < 3000; ++i)
        ship->update(0.1f);
    EXPECT_NEAR(0.6f, ship->cameraOffsetX, 1e-4);
    EXPECT_EQ(0.0f, ship->cameraOffsetY);

    ship->pos = Vec2(1, 1);
    // The camera sits at pos.x plus the offset, 1 + 0.6, which needs no clamp.
    EXPECT_NEAR(1.6f, ship->cameraPosition().x, 1e-4);

    // Turned round, it eases back the other way.
    ship->facing = -1;
    for (int i = 0; i < 3000; ++i)
        ship->update(0.1f);
    EXPECT_NEAR(-0.6f, ship->cameraOffsetX, 1e-4);
}

TEST_F(PlayerShipTest, CameraStaysInsideTheWorld)
{
    const float w = 8.33f;
    ship->cameraOffsetX = 0.6f;
    ship->cameraOffsetY = 0.4f;
    ship->pos = Vec2(8.28f, 1.95f);
    Vec2 c = ship->cameraPosition();
    // 8.28 + 0.6 would pass the right end, so x is held at 8.33 - 1.33.
    EXPECT_EQ(w - 1.33f, c.x);
    EXPECT_FLOAT_EQ(7.0f, c.x);
    EXPECT_EQ(1.0f, c.y);

    ship->cameraOffsetX = -0.6f;
    ship->cameraOffsetY = -0.4f;
    ship->pos = Vec2(0.05f, 0.05f);
    c = ship->cameraPosition();
    EXPECT_EQ(1.33f, c.x);
    EXPECT_EQ(1.0f, c.y);

    ship->pos = Vec2(4, 1);
    ship->cameraOffsetX = 0.6f;
    // 4 + 0.6 lies inside both limits, so it is returned unclamped.
    EXPECT_EQ(4.6f, ship->cameraPosition().x);
    // Asking changes nothing.
    EXPECT_EQ(4.6f, ship->cameraPosition().x);
}

struct TiltCase : vtest::NamedCase {
    float velX;
    float tilt;
};

class PlayerShipTilt : public PlayerShipTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(PlayerShipTilt, FollowsTheHorizontalSpeed)
{
    ship->vel.x = GetParam().velX;
    EXPECT_FLOAT_EQ(GetParam().tilt, ship->tilt());
}

// Above 0.02 and up to 1, the tilt is -100 times vel.x, so 0.135 gives -13.5.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, PlayerShipTilt,
    ::testing::Values(
        // 0.02f lies just below the double 0.02: no tilt.
        TiltCase{{"right at 0.02 stays level"}, 0.02f, 0},
        TiltCase{{"left at 0.02 stays level"}, -0.02f, 0},
        TiltCase{{"right just above 0.02"}, std::nextafter(0.02f, 1.0f), -2.0000001f},
        TiltCase{{"right at 0.05"}, 0.05f, -5}, TiltCase{{"right at 0.135"}, 0.135f, -13.5f},
        TiltCase{{"left at 0.135"}, -0.135f, 13.5f}, TiltCase{{"right at 1"}, 1.0f, -100},
        TiltCase{{"left at 1"}, -1.0f, 100},
        // Beyond a speed of 1 a single degree of the other sign.
        TiltCase{{"right at 1.5 one degree back"}, 1.5f, 1},
        TiltCase{{"left at 1.5 one degree back"}, -1.5f, -1}),
    vtest::CaseName());

struct TileCase : vtest::NamedCase {
    float velY;
    int tile;
};

class PlayerShipTile : public PlayerShipTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(PlayerShipTile, FollowsTheVerticalSpeed)
{
    ship->vel.y = GetParam().velY;
    EXPECT_EQ(GetParam().tile, ship->tile());
}

// Tile 1 shows above 0.1, tile 2 below -0.1, and tile 0 in between.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, PlayerShipTile,
    ::testing::Values(
        // 0.1f lies just above the double 0.1: climbing.
        TileCase{{"up at 0.1 climbs"}, 0.1f, 1}, TileCase{{"down at 0.1 dives"}, -0.1f, 2},
        TileCase{{"up just below 0.1 level"}, std::nextafter(0.1f, 0.0f), 0},
        TileCase{{"down just below 0.1 level"}, std::nextafter(-0.1f, 0.0f), 0},
        TileCase{{"up at 0.05 level"}, 0.05f, 0}, TileCase{{"at rest level"}, 0, 0},
        TileCase{{"up at 0.5 climbs"}, 0.5f, 1}, TileCase{{"down at 0.5 dives"}, -0.5f, 2}),
    vtest::CaseName());

TEST_F(PlayerShipTest, ADeadShipStillThrustsFiresAndMovesTheCamera)
{
    // A negative life does not stop thrust, firing or the camera.
    ship->life = -20;
    ship->pos = Vec2(4, 1);
    vtest::setKey(KEY_RIGHT, true);
    vtest::setKey(KEY_Z, true);
    float offset = ship->cameraOffsetX;
    world->updateShipOnly();
    EXPECT_GT(ship->pos.x, 4.0f);
    EXPECT_NE(offset, ship->cameraOffsetX);
    EXPECT_EQ(2, world->projectiles.count);
}

}  // namespace

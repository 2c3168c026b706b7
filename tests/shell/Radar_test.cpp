/*
 * Radar::place without any drawing: fraction pairs for the numeric-pad positions and the middle of
 * the view are turned into box centres in worlds built by vtest::worldBounds, and the scale is
 * checked to stay at 1. The box's half-size is 0.025 times the world's width and height, and the
 * extreme fractions keep its outer edges 0.05 inside the view.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Bounds.h"
#include "shell/Radar.h"
#include "tests/support/Cases.h"
#include "tests/support/TestSupport.h"

namespace {

struct PlaceCase : vtest::NamedCase {
    float fx, fy;
    // At fraction 0 the centre x is -1.335 + 0.05 + 0.20825 = -1.07675, and the centre y is -1 +
    // 0.05 + 0.05 = -0.9.
    float centreX, centreY;  // in the world of 8.33 x 2.0 at scale 1
};

class RadarPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(RadarPlace, PutsTheBoxCentreWhereTheKeyAsks)
{
    const PlaceCase& c = GetParam();
    Bounds world = vtest::worldBounds();
    Radar radar;
    // bounds is set before place(), because the box size the centre is worked out from follows the
    // world.
    radar.bounds = &world;
    radar.place(c.fx, c.fy);
    EXPECT_NEAR(c.centreX, radar.centre.x, 1e-5);
    EXPECT_NEAR(c.centreY, radar.centre.y, 1e-5);
    EXPECT_EQ(1.0f, radar.scale.x);
    EXPECT_EQ(1.0f, radar.scale.y);
}

// The eight numeric-pad places, and the middle of the view.
INSTANTIATE_TEST_SUITE_P(Fractions, RadarPlace,
                         ::testing::Values(PlaceCase{"BottomLeft", 0.0f, 0.0f, -1.07675f, -0.9f},
                                           PlaceCase{"Bottom", 0.5f, 0.0f, 0.0f, -0.9f},
                                           PlaceCase{"BottomRight", 1.0f, 0.0f, 1.07675f, -0.9f},
                                           PlaceCase{"Left", 0.0f, 0.5f, -1.07675f, 0.0f},
                                           PlaceCase{"Right", 1.0f, 0.5f, 1.07675f, 0.0f},
                                           PlaceCase{"TopLeft", 0.0f, 1.0f, -1.07675f, 0.9f},
                                           PlaceCase{"Top", 0.5f, 1.0f, 0.0f, 0.9f},
                                           PlaceCase{"TopRight", 1.0f, 1.0f, 1.07675f, 0.9f},
                                           PlaceCase{"Middle", 0.5f, 0.5f, 0.0f, 0.0f}),
                         vtest::CaseName());

}  // namespace

TEST(Radar, TheBoxKeepsClearOfTheViewEdgesInAnyWorld)
{
    // Whatever the world's size, the box's outer edges sit 0.05 inside
    // x = +-1.335 and y = +-1 at the extreme fractions.
    Bounds world = vtest::worldBounds(12.0f, 4.0f);
    Radar radar;
    radar.bounds = &world;
    // Here the half-sizes are 0.3 by 0.1, so place(0, 0) should put the centre at (-0.985, -0.85).
    const double hx = 0.025 * 12.0, hy = 0.025 * 4.0;
    radar.place(0.0f, 0.0f);
    EXPECT_NEAR(-1.285, radar.centre.x - hx, 1e-5);
    EXPECT_NEAR(-0.95, radar.centre.y - hy, 1e-5);
    radar.place(1.0f, 1.0f);
    EXPECT_NEAR(1.285, radar.centre.x + hx, 1e-5);
    EXPECT_NEAR(0.95, radar.centre.y + hy, 1e-5);
}

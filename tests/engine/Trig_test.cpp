#include <gtest/gtest.h>

#include <cmath>

#include "engine/Trig.h"

TEST(FixedTrig, CardinalDirections)
{
    // 0 degrees points up (+y, the cosine), 90 to +x (the sine).
    struct Case {
        int degrees;
        float sine;
        float cosine;
    };
    const Case cases[] = {
        {0, 0.0f, 1.0f}, {90, 1.0f, 0.0f}, {180, 0.0f, -1.0f}, {270, -1.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_NEAR(c.sine, fixedSinDeg(c.degrees), 1e-4);
        EXPECT_NEAR(c.cosine, fixedCosDeg(c.degrees), 1e-4);
    }
    EXPECT_EQ(1.0f, fixedCosDeg(0));
    EXPECT_EQ(1.0f, fixedSinDeg(90));
}

TEST(FixedTrig, FollowsAllegrosTableInSixteenthsOfAUnit)
{
    for (int d = 0; d < 360; ++d) {
        SCOPED_TRACE(d);
        float s = fixedSinDeg(d);
        float c = fixedCosDeg(d);
        // Values straight from the 16.16 table: whole multiples of 1/65536.
        EXPECT_EQ(std::floor(s * 65536.0f), s * 65536.0f);
        EXPECT_EQ(std::floor(c * 65536.0f), c * 65536.0f);
        // The table has 512 steps per turn, so it is within about 0.7 degree.
        EXPECT_NEAR(std::sin(d * M_PI / 180.0), s, 0.013);
        EXPECT_NEAR(std::cos(d * M_PI / 180.0), c, 0.013);
    }
}

TEST(DirectionDegrees, ConvertsWithPiTakenAs314AndAddsNoHalfTurn)
{
    const double k = 180.0 / 3.14;
    struct Case {
        float dx, dy;
        double expected;
    };
    const Case cases[] = {
        {1.0f, 1.0f, (M_PI / 4) * k},    // about 45.02
        {-1.0f, 1.0f, -(M_PI / 4) * k},  // the caller adds 180 if it wants
        {2.0f, 0.0f, 0.0},
        {0.0f, 3.0f, (M_PI / 2) * k},    // about +90.05
        {0.0f, -0.5f, -(M_PI / 2) * k},  // about -90.05
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        EXPECT_FLOAT_EQ((float)c.expected, directionDegrees(c.dx, c.dy));
    }
    EXPECT_NEAR(90.05, directionDegrees(0.0f, 1.0f), 0.005);  // "about 90.05"
}

TEST(DirectionDegrees, NoDirectionGivesZeroNotNaN)
{
    EXPECT_EQ(0.0f, directionDegrees(0.0f, 0.0f));
    EXPECT_EQ(0.0f, directionDegrees(-0.0f, 0.0f));
}

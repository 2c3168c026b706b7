#include <gtest/gtest.h>

#include "engine/Vec2.h"

TEST(Vec2, LengthAndDistance)
{
    EXPECT_FLOAT_EQ(5.0f, Vec2(3, 4).length());
    EXPECT_FLOAT_EQ(5.0f, Vec2(1, 1).distance(Vec2(4, 5)));
    EXPECT_FLOAT_EQ(5.0f, Vec2(4, 5).distance(Vec2(1, 1)));
}

TEST(Vec2, ArithmeticWithScalars)
{
    Vec2 sum = Vec2(1, 2) + Vec2(0.5f, -3);
    Vec2 diff = Vec2(1, 2) - Vec2(0.5f, -3);
    Vec2 product = Vec2(1, 2) * 3.0f;
    EXPECT_EQ(1.5f, sum.x);
    EXPECT_EQ(-1.0f, sum.y);
    EXPECT_EQ(0.5f, diff.x);
    EXPECT_EQ(5.0f, diff.y);
    EXPECT_EQ(3.0f, product.x);
    EXPECT_EQ(6.0f, product.y);
}

TEST(Vec2, DivisionMultipliesByTheReciprocal)
{
    Vec2 half = Vec2(1, 2) / 0.5f;
    EXPECT_EQ(2.0f, half.x);
    EXPECT_EQ(4.0f, half.y);

    // Dividing by 3 through the reciprocal differs from a true quotient in
    // the last bit for some values; the game's integration relies on the
    // reciprocal form, so check it is that one.
    const float s = 3.0f;
    const float r = 1.0f / s;
    for (float x : {1.0f, 2.0f, 7.0f, 10.0f, 0.1f, 5.5f}) {
        EXPECT_EQ(x * r, (Vec2(x, x) / s).x) << x;
        Vec2 v(x, x);
        v /= s;
        EXPECT_EQ(x * r, v.y) << x;
    }
}

// A vector built without values is the origin, so a sum can start from it.
TEST(Vec2, SumsStartFromTheOriginAndCompoundOperatorsReturnTheSameVector)
{
    Vec2 v;
    v += Vec2(1, 1);
    (v += Vec2(1, 2)) *= 2.0f;
    EXPECT_EQ(4.0f, v.x);
    EXPECT_EQ(6.0f, v.y);
    (v /= 2.0f) += Vec2(1, 1);
    EXPECT_EQ(3.0f, v.x);
    EXPECT_EQ(4.0f, v.y);
    EXPECT_EQ(&v, &(v *= 1.0f));
}

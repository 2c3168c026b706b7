/*
 * Tests StarField::addStars against the C library's rand() stream. Each star takes three rand
 * values, and stars are linked into the field's list in the order they were made. The fixture
 * points the field at the shared world bounds and frees the stars itself after each test. The
 * parameterised cases cover many stars, one, zero and a negative count.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Bounds.h"
#include "tests/support/Cases.h"
#include "tests/support/TestSupport.h"
#include "world/StarField.h"

namespace {

class StarFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        world = vtest::worldBounds();
        // The field keeps only a pointer to the fixture's Bounds, so `world` must outlive `field`;
        // both are members of the fixture and go away together.
        field.bounds = &world;
    }

    // The field leaves its stars to process exit; the tests free them.
    void TearDown() override
    {
        Star* s = field.first;
        while (s != nullptr) {
            // The next link is read before the delete, because the star's memory is gone
            // afterwards.
            Star* following = s->next;
            delete s;
            s = following;
        }
    }

    // The stars from first to last, checking the links both ways and the
    // count on the way.
    std::vector<Star*> walk() { return vtest::walkList(field.first, field.last, field.count); }

    Bounds world;
    StarField field;
};

struct AddStarsCase : vtest::NamedCase {
    int n;
    int stars;
    // The number of rand() calls expected: three per star, so 500 stars take 1500.
    int randValues;
};

class StarFieldAddStars : public StarFieldTest,
                          public ::testing::WithParamInterface<AddStarsCase> {};

TEST_P(StarFieldAddStars, TakesThreeRandValuesPerStar)
{
    const AddStarsCase& c = GetParam();
    EXPECT_EQ(c.randValues, vtest::randValuesTakenBy([&] { field.addStars(c.n); }));
    EXPECT_EQ(c.stars, static_cast<int>(walk().size()));
}

// A negative count makes no stars and draws no values, just as zero does.
INSTANTIATE_TEST_SUITE_P(Counts, StarFieldAddStars,
                         ::testing::Values(AddStarsCase{"FiveHundred", 500, 500, 1500},
                                           AddStarsCase{"One", 1, 1, 3},
                                           AddStarsCase{"None", 0, 0, 0},
                                           AddStarsCase{"Negative", -7, 0, 0}),
                         vtest::CaseName());

}  // namespace

TEST_F(StarFieldTest, StarsAreLinkedInTheOrderMadeEachFromItsOwnThreeValues)
{
    vtest::restartRand();
    field.addStars(500);
    std::vector<int> values(1500);
    // Restarting rand replays exactly the values addStars drew, so values[3 * i .. 3 * i + 2]
    // belong to star i.
    vtest::restartRand();
    for (int& v : values)
        v = rand();

    const std::vector<Star*> stars = walk();
    ASSERT_EQ(500u, stars.size());
    for (size_t i = 0; i < stars.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "star " << i);
        const Star* s = stars[i];
        // x, y, then the level: each a thousandth step of its range.
        EXPECT_FLOAT_EQ((values[3 * i] % 1000) * 8.33 * 0.001, s->x);
        EXPECT_FLOAT_EQ((values[3 * i + 1] % 1000) * 2.0 * 0.001, s->y);
        // The level is computed in double and cast to float once, and all four brightness entries
        // share it.
        const float level = (float)((values[3 * i + 2] % 1000) * 0.001);
        for (int k = 0; k < 4; ++k)
            EXPECT_FLOAT_EQ(level, s->brightness[k]);
        EXPECT_EQ(8.33f, s->worldWidth);
        EXPECT_EQ(2.0f, s->worldHeight);
    }
}

TEST_F(StarFieldTest, EveryStarLiesInsideTheWorldAndItsLevelBelowOne)
{
    vtest::restartRand();
    field.addStars(500);
    for (const Star* s : walk()) {
        EXPECT_GE(s->x, 0.0f);
        // The largest remainder is 999, so x can be at most 999 * 8.33 * 0.001 = 8.32167, y at
        // most 1.998 and the level at most 0.999.
        EXPECT_LE(s->x, 8.32167f);
        EXPECT_GE(s->y, 0.0f);
        EXPECT_LE(s->y, 1.998f);
        EXPECT_GE(s->brightness[0], 0.0f);
        EXPECT_LE(s->brightness[0], 0.999f);
    }
}

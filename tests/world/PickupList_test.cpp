/*
 * Tests PickupList headless. add links a pickup at the tail of a doubly linked list. update moves
 * each pickup by its force and bob, counts its life down by dt and unlinks it once its life is no
 * longer above zero. clear empties the list without updating. The tests walk first and next and
 * check prev, last and count after each removal, because update must relink the neighbours while
 * it walks. The bob's phase grows by 0.05 per update of 0.1, and its sine is pinned to double
 * precision.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/NamedCase.h"
#include "tests/support/TestSupport.h"
#include "world/PickupList.h"

namespace {

class PickupListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vtest::initAllegroHeadless();
        vtest::clearMessages();
        // Constructing a list tries to load its sheet, which is absent in the headless directory,
        // so each list logs one error.
        list.reset(new PickupList());
    }
    void TearDown() override
    {
        list->clear();
        list.reset();
    }

    // Collects the pickups in list order so that removals can be compared by pointer.
    std::vector<Pickup*> pickups()
    {
        std::vector<Pickup*> all;
        for (Pickup* p = list->first; p; p = p->next)
            all.push_back(p);
        return all;
    }

    std::unique_ptr<PickupList> list;
};

TEST_F(PickupListTest, AddAppendsAHoveringPowerPickup)
{
    // This is the one error logged by the list built in SetUp.
    EXPECT_EQ(std::vector<std::string>{"Error Loading Bitmap: ./pickups/pickups.bmp"},
              vtest::messages());
    EXPECT_EQ(0, list->count);
    list->add(0, 1.5f, 0.5f, 100);
    list->add(0, 2.5f, 1.5f, 100);
    ASSERT_EQ(2, list->count);
    Pickup* a = list->first;
    Pickup* b = list->last;
    EXPECT_EQ(b, a->next);
    EXPECT_EQ(a, b->prev);
    EXPECT_EQ(nullptr, a->prev);
    EXPECT_EQ(nullptr, b->next);
    EXPECT_EQ(1.5f, a->pos.x);
    EXPECT_EQ(0.5f, a->pos.y);
    EXPECT_EQ(0, a->type);
    EXPECT_EQ(100.0f, a->life);
    EXPECT_EQ(0.05f, a->size);
    EXPECT_EQ(0.0f, a->phase);
    EXPECT_EQ(0.0f, a->vel.x);
    EXPECT_EQ(0.0f, a->vel.y);
}

TEST_F(PickupListTest, APickupOfLifeOneHundredGoesInItsThousandAndFirstUpdate)
{
    list->add(0, 1, 1, 100);
    // Life falls by 0.1 per update, and the pickup stays listed while its life is above zero.
    for (int update = 1; update <= 1000; ++update) {
        list->update(0.1f);
        ASSERT_EQ(1, list->count) << "update " << update;
    }
    // A small positive rest after 1000 single-precision steps of 0.1.
    EXPECT_GT(list->first->life, 0.0f);
    list->update(0.1f);
    EXPECT_EQ(0, list->count);
    EXPECT_EQ(nullptr, list->first);
    EXPECT_EQ(nullptr, list->last);
}

TEST_F(PickupListTest, ALifeThatReachesExactlyZeroEndsThePickup)
{
    // 0.1f - 0.1f is exactly 0, and a life of 0 already counts as ended.
    list->add(0, 1, 1, 0.1f);
    list->update(0.1f);
    EXPECT_EQ(0, list->count);
}

TEST_F(PickupListTest, ACollectedPickupGoesInTheNextUpdateAndOnlyIt)
{
    list->add(0, 1, 1, 100);
    list->add(0, 2, 1, 100);
    list->add(0, 3, 1, 100);
    std::vector<Pickup*> before = pickups();
    before[1]->life = 0;  // what the ship's touch does
    list->update(0.1f);
    // The middle pickup is unlinked and its neighbours now point at each other.
    EXPECT_EQ((std::vector<Pickup*>{before[0], before[2]}), pickups());
    EXPECT_EQ(before[2], before[0]->next);
    EXPECT_EQ(before[0], before[2]->prev);
    EXPECT_EQ(2, list->count);

    // Ending the head and the tail in one update must leave both ends null.
    before[0]->life = 0;
    before[2]->life = 0;
    list->update(0.1f);
    EXPECT_EQ(0, list->count);
    EXPECT_EQ(nullptr, list->first);
    EXPECT_EQ(nullptr, list->last);
}

TEST_F(PickupListTest, BobsFromItsDropPointFirstRising)
{
    list->add(0, 1, 1, 100);
    Pickup* p = list->first;
    list->update(0.1f);
    EXPECT_EQ(1.0f, p->pos.y);  // moved by the bob of no previous update
    // The phase grows by dt * 0.5. vel.y is set from the new phase only after the move, so it
    // first acts in the next update.
    EXPECT_FLOAT_EQ(0.05f, p->phase);
    EXPECT_EQ(static_cast<float>(std::sin(static_cast<double>(p->phase)) * 0.02), p->vel.y);
    float y = p->pos.y;
    // Over these updates the phase runs from 0.05 to 1.05, where the sine is positive, so every
    // move is upward.
    for (int i = 0; i < 20; ++i) {
        list->update(0.1f);
        EXPECT_GT(p->pos.y, y);
        y = p->pos.y;
    }
    EXPECT_EQ(1.0f, p->pos.x);
    EXPECT_EQ(0.0f, p->vel.x);
}

// The bob's sine is taken in double and only the product stored as single.
// Each row starts at a phase the bob passes through from its drop and runs a
// few updates, among them at least one whose phase gives a different vel.y
// when the sine is taken in single precision.
struct BobCase : vtest::NamedCase {
    float startPhase;
    int updates;
};

class PickupBob : public PickupListTest, public ::testing::WithParamInterface<BobCase> {};

// The expected bob: the sine is taken in double of the float phase, multiplied by 0.02, and
// rounded to float once.
float doubleBob(float phase)
{
    return static_cast<float>(std::sin(static_cast<double>(phase)) * 0.02);
}

TEST_P(PickupBob, TakesTheSineInDoublePrecision)
{
    const BobCase& c = GetParam();
    list->add(0, 1, 1, 100);
    Pickup* p = list->first;
    p->phase = c.startPhase;
    float phase = c.startPhase;
    bool singleSineDiffers = false;
    for (int update = 1; update <= c.updates; ++update) {
        list->update(0.1f);
        // Mirrors the list's phase step, rounded back to float, so that the expected phase matches
        // bit for bit.
        phase = static_cast<float>(phase + static_cast<double>(0.1f) * 0.5);
        ASSERT_EQ(phase, p->phase) << "update " << update;
        EXPECT_EQ(doubleBob(phase), p->vel.y)
            << "update " << update << ", phase " << phase << ", vel.y " << p->vel.y
            << " instead of " << doubleBob(phase);
        // Only to show that the row can tell the two apart.
        if (static_cast<float>(sinf(phase) * 0.02) != doubleBob(phase))
            singleSineDiffers = true;
    }
    // Makes sure each row actually tells double-precision sines from single-precision ones.
    EXPECT_TRUE(singleSineDiffers) << "no update of this row separates the single and double sines";
}

INSTANTIATE_TEST_SUITE_P(
    PhasesWhereTheSinesRoundApart, PickupBob,
    ::testing::Values(BobCase{{"from the drop point"}, 0.0f, 3},
                      BobCase{{"rising fastest"}, 1.39999974f, 3},
                      BobCase{{"turning to fall"}, 3.09999824f, 3},
                      BobCase{{"seventy-five radians on"}, 74.9999771f, 3},
                      BobCase{{"just before the phase starts over"}, 179.606354f, 3}),
    vtest::CaseName());

TEST_F(PickupListTest, AForceActsOnceAndIsCleared)
{
    list->add(0, 1, 1, 100);
    Pickup* p = list->first;
    // A force of 1 over one update of 0.1 gives vel.x 0.1 and moves x by 0.1 * 0.1 = 0.01. The
    // force is then zeroed, and vel.x is not damped, so it stays 0.1.
    p->force = Vec2(1, 0);
    list->update(0.1f);
    EXPECT_FLOAT_EQ(0.1f, p->vel.x);
    EXPECT_FLOAT_EQ(1.01f, p->pos.x);
    EXPECT_EQ(0.0f, p->force.x);
    list->update(0.1f);
    EXPECT_FLOAT_EQ(0.1f, p->vel.x);
}

TEST_F(PickupListTest, ClearEmptiesTheListWithoutUpdating)
{
    for (int i = 0; i < 3; ++i)
        list->add(0, 1, 1, 100);
    // Nothing is updated, so no life is spent, and the list takes new pickups afterwards.
    list->clear();
    EXPECT_EQ(0, list->count);
    EXPECT_EQ(nullptr, list->first);
    EXPECT_EQ(nullptr, list->last);
    list->add(0, 1, 1, 100);
    EXPECT_EQ(list->first, list->last);
}

}  // namespace

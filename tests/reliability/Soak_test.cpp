// Long random play: twenty whole rounds, in four runs of five (each run its
// own process, so that they can run side by side), each from the title screen, under
// random keys (arrows, the four fire keys, A, I and the numeric pad) through
// the round loop's own steps. After every pass: no NaN or infinity anywhere
// in the world, and every list's count matches a walk of its nodes with
// consistent links both ways. From the second round on, every round starts
// with the same bytes held by the game's objects: nothing a round makes
// outlives it. (The process's resident size is printed too; it is not the
// measure, since the software renderer's pools and the sanitizer's
// quarantine of freed blocks grow to high-water marks by design.) Run under the sanitizers, any
// out-of-bounds access or undefined behaviour on the way ends the run.
//
// Rounds end both ways. Most are left to the player, who calls in the debug
// swarm of Ufos now and then, and the ship dies. The fourth of each run is
// steered to a clear level: the ship is given a million points of life, the
// level script is thinned to every sixth entry and played twenty times as
// fast (every kind of enemy still comes), and once the script has run out
// and the player has had 100 passes to fight, the enemies still alive are
// left at -1 hit points, so that each dies its own death at its next update.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <allegro.h>

#include "driver/GameDriver.h"
#include "engine/IntrusiveList.h"
#include "shell/Game.h"
#include "shell/RoundLoop.h"
#include "tests/reliability/WorldRecord.h"
#include "tests/support/Cases.h"
#include "tests/support/GlFixture.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TestSupport.h"

namespace {

const int kRounds = 5;  // in each run
const int kClearRound = 3;
const int kPassLimit = 20000;  // a round still running after this has hung

// Random keys from a generator of the test's own (never the game's rand): a
// new hand every 5 to 35 passes.
class RandomHands {
public:
    explicit RandomHands(uint32_t seed) : state_(seed) {}

    // Answers whether key A was tapped for this pass.
    bool press(drive::GameDriver& driver, bool swarms)
    {
        if (--passesLeft_ <= 0) {
            passesLeft_ = 5 + static_cast<int>(next() % 31);
            for (int k : kArrows)
                key[k] = chance(40);
            for (int k : kFireKeys)
                key[k] = chance(50);
            key[KEY_I] = chance(20);
            for (int k : kPadKeys)
                key[k] = 0;
            if (chance(15))
                key[kPadKeys[next() % 8]] = 1;
        }
        const bool tap = swarms && chance(2);
        if (tap)
            driver.tapKeyA();
        return tap;
    }

private:
    static constexpr int kArrows[4] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN};
    static constexpr int kFireKeys[4] = {KEY_LCONTROL, KEY_RCONTROL, KEY_Z, KEY_SPACE};
    static constexpr int kPadKeys[8] = {KEY_1_PAD, KEY_2_PAD, KEY_3_PAD, KEY_4_PAD,
                                        KEY_6_PAD, KEY_7_PAD, KEY_8_PAD, KEY_9_PAD};

    bool chance(int percent) { return static_cast<int>(next() % 100) < percent; }
    uint32_t next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

    uint32_t state_;
    int passesLeft_ = 0;
};

// The first field that is not a finite number, or "".
class NonFinite : public vtest::WorldSink {
public:
    void field(const vtest::WorldField& f) override
    {
        if (found.empty() && !std::isfinite(f.value))
            found = vtest::describe(f);
    }
    std::string found;
};

void checkLists(Game& g)
{
    vtest::walkList(g.stars.first, g.stars.last, g.stars.count);
    vtest::walkList(g.asteroids.first, g.asteroids.last, g.asteroids.count);
    vtest::walkList(g.effects.first, g.effects.last, g.effects.count);
    vtest::walkList(g.projectiles.first, g.projectiles.last, g.projectiles.count);
    vtest::walkList(g.enemies.first, g.enemies.last, g.enemies.count);
    vtest::walkList(g.pickups.first, g.pickups.last, g.pickups.count);
    vtest::walkList(g.schedule.first, g.schedule.last, g.schedule.count);
}

long residentBytes()
{
    long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The steering of a round meant to end with the level clear (see the top).
void thinAndHurryTheScript(Game& g)
{
    int index = 0;
    walkRemoving(g.schedule.first, g.schedule.last, g.schedule.count, [&index](SpawnEvent* e) {
        e->time = static_cast<float>(e->time / 20.0);
        return index++ % 6 != 0;
    });
}

struct SoakRun : vtest::NamedCase {
    uint32_t seed;
};

// Thousands of drawn passes, no pixel read back.
class Soak : public vtest::SmallWindowGlTest, public ::testing::WithParamInterface<SoakRun> {};

TEST_P(Soak, FiveRoundsOfRandomKeys)
{
    drive::GameDriver driver(drive::StartUp::InOpenWindow, VEXMOOR_GAME_DIR);
    Game& g = driver.game();
    RandomHands hands(GetParam().seed);

    int deaths = 0, clears = 0;
    long passes = 0;
    long mostHeld = 0;
    // Room made beforehand, so that the test's own records hold the same
    // bytes all along.
    std::vector<long> heapAtStart, residentAtStart;
    heapAtStart.reserve(kRounds);
    residentAtStart.reserve(kRounds);
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        const bool steerToClear = round == kClearRound;
        // The title, ended by Space, as a player starts every round.
        key[KEY_SPACE] = 1;
        showTitle(g);

        int pass = 0;
        bool died = false;
        int quietSince = -1;
        bool tapped = false;
        const bool whole = driver.playRound(
            [&] {
                if (pass == 0) {
                    heapAtStart.push_back(vtest::bytesHeldThroughNew());
                    residentAtStart.push_back(residentBytes());
                    if (steerToClear) {
                        g.ship.life = 1000000;
                        thinAndHurryTheScript(g);
                    }
                }
                tapped = hands.press(driver, !steerToClear);
                if (steerToClear && g.schedule.count == 0) {
                    if (quietSince < 0)
                        quietSince = pass;
                    if (pass - quietSince == 100) {
                        for (Enemy* e = g.enemies.first; e != nullptr; e = e->next)
                            e->hp = -1.0f;
                    }
                }
            },
            [&] {
                ++pass;
                ++passes;
                mostHeld = std::max(mostHeld, vtest::bytesHeldThroughNew());
                if (g.ship.life <= 0)
                    died = true;
                if (tapped) {
                    EXPECT_TRUE(driver.lastTapTaken()) << "round " << round << ", pass " << pass;
                }
                NonFinite nan;
                vtest::walkWorld(g, nan);
                EXPECT_EQ("", nan.found) << "round " << round << ", pass " << pass;
                checkLists(g);
                if (HasFailure())
                    return false;
                EXPECT_LT(pass, kPassLimit) << "round " << round << " never ended";
                return pass < kPassLimit;
            });
        if (!whole)
            break;
        if (died)
            ++deaths;
        else
            ++clears;
        printf("round %d: %s after %d passes\n", round + 1,
               died ? "the ship died" : "the level was clear", pass);
    }
    vtest::releaseAllKeys();

    printf("soak: %zu rounds, %ld passes, %d ended by the ship's death, %d by a clear level\n",
           heapAtStart.size(), passes, deaths, clears);
    ASSERT_EQ(static_cast<size_t>(kRounds), heapAtStart.size());
    EXPECT_GT(deaths, 0);
    EXPECT_GT(clears, 0);

    // From the second round on, each round starts with the same bytes held:
    // the last round's nodes are all freed by its set-up.
    long low = heapAtStart[1], high = heapAtStart[1];
    for (size_t i = 1; i < heapAtStart.size(); ++i) {
        low = std::min(low, heapAtStart[i]);
        high = std::max(high, heapAtStart[i]);
        printf("round %zu starts with %ld bytes held by the game's objects, %ld resident\n", i + 1,
               heapAtStart[i], residentAtStart[i]);
    }
    // The measure sees the game's nodes: a round's particles and enemies
    // hold far more than its start.
    EXPECT_GT(mostHeld, high + 100000);
    EXPECT_EQ(low, high) << "the bytes held at the start of a round ranged over " << low << ".."
                         << high;
}

INSTANTIATE_TEST_SUITE_P(Runs, Soak,
                         ::testing::Values(SoakRun{{"first five rounds"}, 977},
                                           SoakRun{{"second five rounds"}, 1931},
                                           SoakRun{{"third five rounds"}, 40503},
                                           SoakRun{{"fourth five rounds"}, 7}),
                         vtest::CaseName());

}  // namespace

// Deterministic replay: the game is a pure function of the keys held in each
// pass. A scripted player (its own seeded generator, never the game's rand)
// plays whole rounds through the round loop's steps, drawing in a real OpenGL
// context; after every pass the whole world is folded into a digest. Two
// runs in one process, each from a freshly built game and a restarted rand,
// must agree pass for pass, and a build told of another (the sanitizer build
// of the optimised one) must agree with it. A difference names the first pass and the first field.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/GameDriver.h"
#include "shell/Game.h"
#include "tests/reliability/WorldRecord.h"
#include "tests/support/GlFixture.h"
#include "tests/support/TestSupport.h"

#include <allegro.h>

namespace {

// Three rounds: the scripted player flies and fires, and early in each round
// and every 150 passes after, calls in the debug swarm of twenty Ufos, whose
// shots end the round by the ship's death within several hundred passes.
// (Left alone, the ship lasts some 3,500 passes, and every pass is drawn.)
const int kRounds = 3;
const uint32_t kPlayerSeed = 20240611;
const int kSwarmPass[kRounds] = {40, 15, 25};
const int kSwarmEvery = 150;

struct ReplayRun {
    std::vector<uint64_t> passDigests;  // the world after each pass
    uint64_t running = 0;               // every pass's digest folded in order
    int rounds = 0;
};

// Plays the replay from a new game. With `recordAt` >= 0, stops after that
// pass and leaves its fields in `recorded`.
ReplayRun play(long recordAt = -1, vtest::WorldFields* recorded = nullptr)
{
    ReplayRun r;
    // The rand values the game takes are counted from its start-up on.
    vtest::resetRandCalls();
    drive::GameDriver driver(drive::StartUp::InOpenWindow, VEXMOOR_GAME_DIR);
    driver.letScriptedPlayerPlay(kPlayerSeed);
    vtest::WorldDigest running;
    long pass = 0;
    for (int round = 0; round < kRounds; ++round) {
        int passInRound = 0;
        bool tapped = false;
        const bool whole = driver.playRound(
            [&] {
                tapped = passInRound++ % kSwarmEvery == kSwarmPass[round];
                if (tapped)
                    driver.tapKeyA();
            },
            [&] {
                // A swarm that did not come would change every pass after it.
                if (tapped && !driver.lastTapTaken()) {
                    ADD_FAILURE() << "key A was not taken in round " << round + 1 << ", pass "
                                  << passInRound;
                    return false;
                }
                vtest::WorldDigest d;
                vtest::walkWorld(driver.game(), d);
                r.passDigests.push_back(d.value());
                running.foldIn(d.value());
                if (pass == recordAt) {
                    vtest::walkWorld(driver.game(), *recorded);
                    return false;
                }
                ++pass;
                return true;
            });
        if (!whole)
            break;
        printf("round %d: %d passes\n", round + 1, passInRound);
        ++r.rounds;
    }
    r.running = running.value();
    return r;
}

// The first pass at which two replays differ, or -1.
long firstDifferentPass(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return static_cast<long>(i);
    }
    return a.size() == b.size() ? -1 : static_cast<long>(n);
}

// The first field at which two records of one pass differ, described.
std::string firstDifferentField(const std::vector<std::string>& a,
                                const std::vector<std::string>& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return "field " + std::to_string(i) + ": " + a[i] + " against " + b[i];
    }
    if (a.size() != b.size())
        return "one record has " + std::to_string(a.size()) + " fields, the other " +
               std::to_string(b.size());
    return "no field differs when the pass is played again: the difference does not repeat";
}

std::vector<std::string> recordAt(long pass)
{
    vtest::WorldFields fields;
    play(pass, &fields);
    std::vector<std::string> lines;
    for (const vtest::WorldField& f : fields.fields)
        lines.push_back(vtest::describe(f));
    return lines;
}

std::string hex(uint64_t v)
{
    char text[32];
    snprintf(text, sizeof text, "%016" PRIx64, v);
    return text;
}

// Where a build keeps the digests of its last replay, one per pass, for the
// comparison between builds.
std::string digestsFile(const std::string& buildDir)
{
    return buildDir + "/replay-digests.txt";
}

void writeDigests(const ReplayRun& run)
{
    std::ofstream out(digestsFile(VEXMOOR_BINARY_DIR));
    for (uint64_t d : run.passDigests)
        out << hex(d) << "\n";
}

// Asked by another build's comparison (see compareWithTheOtherBuild): one
// pass's record, written to the file named.
void answerRecordRequest()
{
    const char* at = getenv("VEXMOOR_REPLAY_RECORD_AT");
    const char* path = getenv("VEXMOOR_REPLAY_RECORD");
    if (at != NULL && path != NULL) {
        std::ofstream out(path);
        for (const std::string& line : recordAt(atol(at)))
            out << line << "\n";
    }
}

#ifdef VEXMOOR_COMPARE_BUILD
time_t modified(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mtime : 0;
}

// The other build's replay must give the same digest after every pass. Its
// digests come from its last run of this test, made here if that run is
// missing or older than its binary.
void compareWithTheOtherBuild(const ReplayRun& ours)
{
    const std::string other = VEXMOOR_COMPARE_BUILD;
    const std::string binary = other + "/tests/vexmoor_reliability_tests";
    const std::string digests = digestsFile(other);
    const std::string filter = " --gtest_filter=Replay.TwoRunsAgreePassForPass";
    ASSERT_NE(0, modified(binary)) << "no test binary in " << other;
    if (modified(digests) < modified(binary)) {
        const std::string command = "'" + binary + "'" + filter + " > /dev/null 2>&1";
        ASSERT_EQ(0, system(command.c_str())) << "the other build's replay failed: " << command;
    }
    std::vector<uint64_t> theirs;
    std::ifstream in(digests);
    std::string line;
    while (std::getline(in, line))
        theirs.push_back(strtoull(line.c_str(), NULL, 16));
    ASSERT_FALSE(theirs.empty()) << digests;

    const long pass = firstDifferentPass(ours.passDigests, theirs);
    if (pass >= 0) {
        const std::string record = vtest::makeScratchDir("vexmoor-replay") + "/other-record.txt";
        const std::string command = "VEXMOOR_REPLAY_RECORD_AT=" + std::to_string(pass) +
                                    " VEXMOOR_REPLAY_RECORD='" + record + "' '" + binary + "'" +
                                    filter + " > /dev/null 2>&1";
        // That run may fail its own checks; it writes the record all the same.
        const int status = system(command.c_str());
        std::vector<std::string> theirRecord;
        std::ifstream r(record);
        while (std::getline(r, line))
            theirRecord.push_back(line);
        ADD_FAILURE() << "this build differs from " << other << " from pass " << pass << " of "
                      << ours.passDigests.size() << ": "
                      << firstDifferentField(recordAt(pass), theirRecord)
                      << " (the other build's record run ended with status " << status << ")";
    }
    EXPECT_EQ(ours.passDigests.size(), theirs.size());
}
#endif

// Thousands of drawn passes, no pixel read back.
class Replay : public vtest::SmallWindowGlTest {};

TEST_F(Replay, TwoRunsAgreePassForPass)
{
    const ReplayRun first = play();
    const ReplayRun second = play();
    ASSERT_EQ(kRounds, first.rounds) << "the rounds were cut short";
    // Printed for the run's log, and compared between builds.
    printf("replay: %d rounds, %zu passes, digest %s\n", first.rounds, first.passDigests.size(),
           hex(first.running).c_str());
    writeDigests(first);
    answerRecordRequest();

    const long pass = firstDifferentPass(first.passDigests, second.passDigests);
    if (pass >= 0) {
        ADD_FAILURE() << "the second run differs from pass " << pass << ": "
                      << firstDifferentField(recordAt(pass), recordAt(pass));
    }
    EXPECT_EQ(hex(first.running), hex(second.running));
#ifdef VEXMOOR_COMPARE_BUILD
    // The sanitizer build against the optimised one, pass for pass.
    compareWithTheOtherBuild(first);
#endif
}

TEST_F(Replay, TheDigestSeesAOneBitChange)
{
    // The digest would hide nothing only if it covers what changes: one bit
    // of one particle's position, or one more rand value taken, changes it.
    vtest::resetRandCalls();
    drive::GameDriver driver(drive::StartUp::InOpenWindow, VEXMOOR_GAME_DIR);
    vtest::WorldDigest before;
    vtest::walkWorld(driver.game(), before);

    Particle* p = driver.game().asteroids.last;
    ASSERT_TRUE(p != nullptr);
    const float x = p->pos.x;
    p->pos.x = std::nextafter(x, 100.0f);
    vtest::WorldDigest moved;
    vtest::walkWorld(driver.game(), moved);
    p->pos.x = x;
    EXPECT_NE(before.value(), moved.value());

    rand();
    vtest::WorldDigest drawn;
    vtest::walkWorld(driver.game(), drawn);
    EXPECT_NE(before.value(), drawn.value());
}

TEST_F(Replay, ADifferenceIsReportedAtItsPassAndField)
{
    // Two short stretches of play, the second with one asteroid moved by the
    // least step a float can take after its sixth pass: the comparison names
    // that pass and that field, and nothing before them.
    const int kNudgedPass = 5;
    auto playPasses = [](bool nudge, std::vector<uint64_t>& digests,
                         std::vector<std::string>& record) {
        vtest::resetRandCalls();
        drive::GameDriver driver(drive::StartUp::InOpenWindow, VEXMOOR_GAME_DIR);
        driver.letScriptedPlayerPlay(kPlayerSeed);
        int pass = 0;
        driver.playRound([] {},
                         [&] {
                             Game& g = driver.game();
                             if (nudge && pass == kNudgedPass)
                                 g.asteroids.last->pos.x =
                                     std::nextafter(g.asteroids.last->pos.x, 100.0f);
                             vtest::WorldDigest d;
                             vtest::walkWorld(g, d);
                             digests.push_back(d.value());
                             if (pass == kNudgedPass) {
                                 vtest::WorldFields fields;
                                 vtest::walkWorld(g, fields);
                                 for (const vtest::WorldField& f : fields.fields)
                                     record.push_back(vtest::describe(f));
                             }
                             return ++pass <= kNudgedPass;
                         });
    };
    std::vector<uint64_t> plain, nudged;
    std::vector<std::string> plainRecord, nudgedRecord;
    playPasses(false, plain, plainRecord);
    playPasses(true, nudged, nudgedRecord);

    EXPECT_EQ(kNudgedPass, firstDifferentPass(plain, nudged));
    const std::string report = firstDifferentField(plainRecord, nudgedRecord);
    EXPECT_NE(std::string::npos, report.find(": asteroids[49].pos.x = ")) << report;
    EXPECT_NE(std::string::npos, report.find(" against asteroids[49].pos.x = ")) << report;
}

}  // namespace

// Rounds of the game driven through the round loop's own steps, with real
// drawing: how a round ends, the debug keys, what the frame shows, the exit.

#include "tests/support/GlFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "driver/ThreadClock.h"
#include "shell/QuitRequest.h"
#include "shell/RoundLoop.h"
#include "shell/Startup.h"
#include "tests/support/Cases.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestSupport.h"
#include "world/Ufo.h"

namespace {

const vtest::Rgba kRed = {255, 0, 0, 255};
const vtest::Rgba kGreen = {0, 255, 0, 255};

void paintRed(BITMAP* bmp)
{
    clear_to_color(bmp, makecol32(255, 0, 0));
}
void paintGreen(BITMAP* bmp)
{
    clear_to_color(bmp, makecol32(0, 255, 0));
}
void paintBlack(BITMAP* bmp)
{
    clear_to_color(bmp, makecol32(0, 0, 0));
}

// The title's frames, counted in place of being shown.
int g_titleFrames = 0;
void countTitleFrame()
{
    ++g_titleFrames;
}

// A game built in a directory holding a red ship, green asteroids and four
// black background pictures (everything else is missing and drawn as plain
// quads), with its first round set up.
class RoundTest : public vtest::GlTest {
protected:
    void SetUp() override
    {
        vtest::GlTest::SetUp();
        for (const char* sub : {"/Ships", "/Asteroids", "/Background"})
            mkdir((scratchDir() + sub).c_str(), 0755);
        writeBitmap("Ships/Ship.bmp", 256, 256, paintRed);
        writeBitmap("Asteroids/Asteroid.bmp", 32, 32, paintGreen);
        for (const char* name : {"nebula2000", "earthfar", "earthnear", "bg_level_small"})
            writeBitmap(std::string("Background/") + name + ".bmp", 32, 32, paintBlack);
        buildIn(scratchDir());
    }

    void TearDown() override
    {
        vtest::releaseAllKeys();
        clearQuitRequest();
        if (realFlip_ != nullptr)
            TitleScreen::flipBuffers = realFlip_;
        game.reset();
    }

    // The game of the generated game directory, music and all, for a whole
    // run through playGame: the title's frames go to `counter` (counted from
    // 0 in g_titleFrames) instead of to the screen.
    void buildTheRealGame(TitleScreen::FlipFunction counter = countTitleFrame)
    {
        ASSERT_NO_FATAL_FAILURE(buildIn(VEXMOOR_GAME_DIR));
        ASSERT_NE(nullptr, g_music);
        realFlip_ = TitleScreen::flipBuffers;
        TitleScreen::flipBuffers = counter;
        g_titleFrames = 0;
    }

    void buildIn(const std::string& dir)
    {
        game.reset();
        ASSERT_EQ(0, chdir(dir.c_str()));
        game.reset(new vtest::TestGame());
        setUpRound(*game);
        vtest::clearMessages();
    }

    // No enemy and no entry due: the level is clear.
    void clearTheLevel() { game->schedule.clear(); }
    // No enemy, but one entry far in the future: the level goes on.
    void keepTheLevelRunning()
    {
        game->schedule.clear();
        game->schedule.add(EnemyKind::Crawler, Vec2(8.0f, 1.9f), 1000.0f);
    }
    // An enemy shot lying on the ship that takes all its 100 life in the
    // collisions of the next pass.
    void aimTheKillingShot()
    {
        game->projectiles.add(projectileSpec(ProjectileType::EnemyShot, 100.0f, game->ship.pos,
                                             Vec2(0, 0), 100.0f, 0.03f, 0.05f, 1));
    }

    // Where a world point shows on screen once the camera has moved.
    Vec2 onScreen(Vec2 world) { return world - game->ship.cameraPosition(); }

    vtest::WorkingDirectoryKept startDir;
    std::unique_ptr<vtest::TestGame> game;
    TitleScreen::FlipFunction realFlip_ = nullptr;
};

#define EXPECT_COLOUR(expected, actual)                                                            \
    EXPECT_TRUE(vtest::near(actual, expected)) << vtest::describe(actual)

// The two rings of the ship's death are the only particles of life 30 that a
// pass leaves behind: every other effect starts with a different life.
std::vector<Particle*> deathRings(const ParticleList& effects)
{
    std::vector<Particle*> rings;
    for (Particle* p : vtest::walkList(effects.first, effects.last, effects.count)) {
        if (p->life == 30.0f)
            rings.push_back(p);
    }
    return rings;
}

struct EndingCase : vtest::NamedCase {
    bool levelClear;    // no enemy and no entry left from the first pass on
    int deathPass;      // the pass whose collisions take the ship's last life; 0 for none
    int lastPass;       // the pass after which the round is over
    bool deathEffects;  // both explosions and the sound as the ship dies
};

class RoundEnding : public RoundTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(RoundEnding, TheCountdownEndsTheRoundInItsPass)
{
    const EndingCase& c = GetParam();
    if (c.levelClear)
        clearTheLevel();
    else
        keepTheLevelRunning();

    int pass = 0;
    int deathSounds = 0;
    AfterPass next = AfterPass::NextPass;
    while (next == AfterPass::NextPass && pass < 1000) {
        ++pass;
        if (pass == c.deathPass)
            aimTheKillingShot();
        game->cues.clear();
        const int effectsBefore = game->effects.count;
        runPass(*game);
        for (int cue : game->cues)
            deathSounds += cue == SoundCue::Explode3;

        if (pass == c.deathPass) {
            ASSERT_LE(game->ship.life, 0);
            const std::vector<Particle*> rings = deathRings(game->effects);
            if (c.deathEffects) {
                ASSERT_EQ(40u, rings.size());
                // Strength 200, then 300, both on the ship.
                for (size_t i = 0; i < rings.size(); ++i) {
                    EXPECT_EQ(game->ship.pos.x, rings[i]->pos.x);
                    EXPECT_EQ(game->ship.pos.y, rings[i]->pos.y);
                    EXPECT_NEAR(i < 20 ? 0.2857 : 0.4286, rings[i]->vel.length(), 1e-3)
                        << "particle " << i;
                }
                EXPECT_EQ((std::vector<int>{SoundCue::BigExplosion, SoundCue::Explode3}),
                          game->cues);
            } else {
                EXPECT_TRUE(rings.empty());
                EXPECT_EQ(std::vector<int>{SoundCue::BigExplosion}, game->cues);
            }
        } else if (c.deathPass != 0 && pass > c.deathPass) {
            // Nothing adds effects once the ship is dead and gone.
            EXPECT_LE(game->effects.count, effectsBefore) << "pass " << pass;
        }
        next = afterPass();
    }
    EXPECT_EQ(AfterPass::NextRound, next);
    EXPECT_EQ(c.lastPass, pass);
    EXPECT_EQ(c.deathEffects ? 1 : 0, deathSounds);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, RoundEnding,
    ::testing::Values(EndingCase{{"ship dead"}, false, 1, 101, true},
                      EndingCase{{"level clear"}, true, 0, 201, false},
                      EndingCase{{"ship dead as the level is clear"}, true, 1, 67, true},
                      // Nine passes at 0.005 leave 0.955; then 0.015 a pass
                      // runs it out in the 64th more.
                      EndingCase{
                          {"ship dead in the tenth pass of a clear level"}, true, 10, 73, false}),
    vtest::CaseName());

TEST_F(RoundTest, ADeadShipIsNoLongerDrawn)
{
    keepTheLevelRunning();
    drawPass(*game);
    const Vec2 alive = onScreen(game->ship.pos);
    EXPECT_COLOUR(kRed, pixelAtView(alive.x, alive.y));

    aimTheKillingShot();
    runPass(*game);
    ASSERT_EQ(0, game->ship.life);
    drawPass(*game);
    // Beside the ship's centre, where the spent shot does not lie.
    const Vec2 dead = onScreen(game->ship.pos + Vec2(0.03f, 0.03f));
    EXPECT_FALSE(vtest::near(pixelAtView(dead.x, dead.y), kRed))
        << vtest::describe(pixelAtView(dead.x, dead.y));

    // Any life above 0 shows it again.
    game->ship.life = 1;
    drawPass(*game);
    EXPECT_COLOUR(kRed, pixelAtView(dead.x, dead.y));
}

struct ClockCase : vtest::NamedCase {
    float clock;
    bool asteroidsDrawn;
};

class AsteroidVisibility : public RoundTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(AsteroidVisibility, OnlyBeforeTheFirstBackgroundChange)
{
    // One asteroid made large and opaque in the middle of the lower right of
    // the view, clear of the ship and the radar.
    const Vec2 probe(0.5f, -0.5f);
    Particle* asteroid = game->asteroids.first;
    asteroid->pos = game->ship.cameraPosition() + probe;
    asteroid->width = asteroid->height = 0.3f;
    asteroid->a = 1.0f;
    game->schedule.clock = GetParam().clock;

    drawPass(*game);
    if (GetParam().asteroidsDrawn)
        EXPECT_COLOUR(kGreen, pixelAtView(probe.x, probe.y));
    else
        EXPECT_FALSE(vtest::near(pixelAtView(probe.x, probe.y), kGreen, 60))
            << vtest::describe(pixelAtView(probe.x, probe.y));
}

INSTANTIATE_TEST_SUITE_P(
    LevelClock, AsteroidVisibility,
    ::testing::Values(ClockCase{{"round start"}, 0.0f, true},
                      ClockCase{{"just below 30"}, std::nextafter(30.0f, 0.0f), true},
                      ClockCase{{"at 30"}, 30.0f, false},
                      ClockCase{{"late in the level"}, 150.0f, false}),
    vtest::CaseName());

struct PadCase : vtest::NamedCase {
    std::vector<int> held;
    float fx, fy;  // where the radar ends up, as fractions of the view
};

class RadarKeys : public RoundTest, public ::testing::WithParamInterface<PadCase> {};

TEST_P(RadarKeys, TheLastHeldKeyInPadOrderPlacesTheRadar)
{
    const PadCase& c = GetParam();
    game->radar.place(0.5f, 0.5f);
    for (int k : c.held)
        vtest::setKey(k, true);
    runPass(*game);

    Radar expected;
    expected.bounds = &game->bounds;
    expected.place(c.fx, c.fy);
    EXPECT_EQ(expected.centre.x, game->radar.centre.x);
    EXPECT_EQ(expected.centre.y, game->radar.centre.y);
}

INSTANTIATE_TEST_SUITE_P(
    NumericPad, RadarKeys,
    ::testing::Values(PadCase{{"1 and 9 leave it top right"}, {KEY_1_PAD, KEY_9_PAD}, 1.0f, 1.0f},
                      PadCase{
                          {"6 and 2 leave it right middle"}, {KEY_6_PAD, KEY_2_PAD}, 1.0f, 0.5f},
                      PadCase{{"5 is not read"}, {KEY_5_PAD}, 0.5f, 0.5f}),
    vtest::CaseName());

// What a pass could change, read while the key holds the game.
struct Snapshot {
    float clock;
    Vec2 shipPos;
    int enemies, effects, frames;
};

Snapshot snapshotOf(const Game& game)
{
    return Snapshot{game.schedule.clock, game.ship.pos, game.enemies.count, game.effects.count,
                    g_frameCount.load()};
}

TEST_F(RoundTest, HoldingAStopsThePassUntilReleasedThenTwentyUfosWarpIn)
{
    keepTheLevelRunning();
    game->ship.vel = Vec2(0.1f, 0.0f);  // the ship would move on if anything updated it
    const int framesBefore = g_frameCount.load();
    vtest::setKey(KEY_A, true);
    vtest::restartRand();

    // Looked at once the pass has spun in the wait for 0.3 s of its own time
    // (what comes before the wait takes a few milliseconds), and again after
    // 0.2 s more, however busy the machine.
    Snapshot held{}, later{};
    std::atomic<bool> waited(false);
    const drive::ThreadCpuClock passThread;
    std::thread releaser([&] {
        waited = passThread.waitUntilSpent(0.3);
        held = snapshotOf(*game);
        waited = waited && passThread.waitUntilSpent(0.5);
        later = snapshotOf(*game);
        vtest::setKey(KEY_A, false);
    });
    runPass(*game);
    releaser.join();
    EXPECT_TRUE(waited) << "the pass did not wait while A was held";

    // Held after the update half: the clock had moved, no Ufo had come, the
    // frame was not shown, and nothing changed while the key stayed down.
    EXPECT_EQ(0.1f * 0.2f, held.clock);
    EXPECT_EQ(0, held.enemies);
    EXPECT_EQ(framesBefore, held.frames);
    EXPECT_EQ(held.clock, later.clock);
    EXPECT_EQ(held.shipPos.x, later.shipPos.x);
    EXPECT_EQ(held.effects, later.effects);
    EXPECT_EQ(held.enemies, later.enemies);
    EXPECT_EQ(held.frames, later.frames);

    // Then the pass went on to its end.
    EXPECT_EQ(framesBefore + 1, g_frameCount.load());
    const std::vector<Enemy*> swarm =
        vtest::walkList(game->enemies.first, game->enemies.last, game->enemies.count);
    ASSERT_EQ(20u, swarm.size());

    // Each Ufo takes two rand values, y first, then its warp-in takes what a
    // spawn takes. Nothing before it in the pass drew one.
    const int warpIn =
        vtest::randValuesTakenBy([&] { game->enemies.spawn(EnemyKind::Ufo, 1.0f, 1.0f); });
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(nullptr, dynamic_cast<Ufo*>(swarm[i]));
        const int first = i * (2 + warpIn);
        const int ry = vtest::randValueAt(first) % 100;
        const int rx = vtest::randValueAt(first + 1) % 100;
        EXPECT_EQ(static_cast<float>(ry * 2.0 * static_cast<double>(0.01f)), swarm[i]->pos.y);
        EXPECT_EQ(static_cast<float>(rx * static_cast<double>(8.33f) * static_cast<double>(0.01f)),
                  swarm[i]->pos.x);
    }
}

// The HUD's texts come out as OutlinedText prints them; the life line shows
// the value the life fell to, sign and all.
TEST_F(RoundTest, TheHudShowsANegativeLife)
{
    DATAFILE* data = load_datafile(VEXMOOR_GAME_DIR "/resource/res.dat");
    ASSERT_NE(nullptr, data);
    g_hudFont = allegro_gl_convert_allegro_font_ex(static_cast<FONT*>(data[0].dat),
                                                   AGL_FONT_TYPE_TEXTURED, 600.0, GL_ALPHA8);
    ASSERT_NE(nullptr, g_hudFont);

    // The life line alone: from its start to short of the power line.
    const int left = viewToPixelX(-1.3f) - 6, right = viewToPixelX(-0.62f);
    const int top = viewToPixelY(0.98f) + 6, bottom = viewToPixelY(0.98f) - 40;
    // Colour only: the frame's background leaves a different alpha behind.
    auto lifeLine = [&] {
        std::vector<unsigned char> px((right - left) * (top - bottom) * 3);
        glFinish();
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(left, bottom, right - left, top - bottom, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    auto printed = [&](const char* text) {
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        game->hudText.print(g_hudFont, -1.3f, 0.98f, makecol(255, 255, 255), "%s", text);
        return lifeLine();
    };

    // Past the asteroids' part of the level, so that nothing but the black
    // background lies under the line.
    game->schedule.clock = 50.0f;
    game->ship.life = -20;
    drawPass(*game);
    const std::vector<unsigned char> shown = lifeLine();

    EXPECT_TRUE(shown == printed("Life : -20"));
    EXPECT_FALSE(shown == printed("Life : 20"));

    allegro_gl_destroy_font(g_hudFont);
    g_hudFont = NULL;
    unload_datafile(data);
}

TEST_F(RoundTest, WithoutTheMusicRoundsRunSilentlyAndSayNothing)
{
    ASSERT_EQ(nullptr, g_music);
    for (int round = 0; round < 2; ++round) {
        setUpRound(*game);
        EXPECT_EQ(nullptr, g_musicPlayer);
        clearTheLevel();
        int passes = 0;
        do {
            runPass(*game);
            ++passes;
        } while (afterPass() == AfterPass::NextPass && passes < 1000);
        EXPECT_EQ(201, passes);
    }
    EXPECT_EQ(std::vector<std::string>(), vtest::messages());
}

// The whole run from the title screen with Space and Escape held from the
// start: the title ignores Escape, Space takes it straight to its fade-out,
// one pass runs to its end, and Escape after it quits with the music stopped
// and unloaded.
TEST_F(RoundTest, EscapeHeldQuitsAfterTheFirstPassCompletes)
{
    ASSERT_NO_FATAL_FAILURE(buildTheRealGame());
    const int framesBefore = g_frameCount.load();
    vtest::setKey(KEY_SPACE, true);
    vtest::setKey(KEY_ESC, true);

    playGame(*game);

    EXPECT_EQ(101 + 101, g_titleFrames);
    EXPECT_EQ(0.1f * 0.2f, game->schedule.clock) << "one update of the level";
    EXPECT_EQ(framesBefore + 1, g_frameCount.load()) << "one frame shown";
    EXPECT_EQ(nullptr, g_musicPlayer);
    EXPECT_EQ(nullptr, g_music);
}

int g_quitAtTitleFrame = 0;
void countTitleFrameAndQuit()
{
    if (++g_titleFrames == g_quitAtTitleFrame)
        onCloseButton();
}

// Escape does nothing on the title, but a quit asked for there (a signal or
// the close button) ends the game from it: no round, the music unloaded.
TEST_F(RoundTest, AQuitAskedOnTheTitleEndsTheGameWithoutARound)
{
    ASSERT_NO_FATAL_FAILURE(buildTheRealGame(countTitleFrameAndQuit));
    g_quitAtTitleFrame = 30;
    const int framesBefore = g_frameCount.load();
    const float clockBefore = game->schedule.clock;
    vtest::setKey(KEY_ESC, true);

    playGame(*game);

    EXPECT_EQ(30, g_titleFrames);
    EXPECT_EQ(framesBefore, g_frameCount.load()) << "no pass";
    EXPECT_EQ(clockBefore, game->schedule.clock);
    EXPECT_EQ(nullptr, g_musicPlayer);
    EXPECT_EQ(nullptr, g_music);
}

// A quit asked for in the middle of a round (here the close button, from
// another thread as Allegro calls it) ends the game after the pass it came
// in, the way Escape does.
TEST_F(RoundTest, AQuitAskedDuringARoundEndsTheGameAfterThatPass)
{
    ASSERT_NO_FATAL_FAILURE(buildTheRealGame());
    const int framesBefore = g_frameCount.load();
    vtest::setKey(KEY_SPACE, true);

    // Asked once three passes have been shown. Should the game not stop on
    // it, Escape goes down after a while, so that the test fails instead of
    // hanging.
    std::atomic<int> framesAtTheQuit(-1);
    std::atomic<bool> escaped(false), ended(false);
    std::thread closer([&] {
        const auto start = std::chrono::steady_clock::now();
        while (g_frameCount.load() < framesBefore + 3 &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(120))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Asked first, then read: read first, a thread paused between the
        // two would let passes go by that the count did not see.
        onCloseButton();
        framesAtTheQuit = g_frameCount.load();
        for (int i = 0; i < 1200 && !ended; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!ended) {
            escaped = true;
            vtest::setKey(KEY_ESC, true);
        }
    });
    playGame(*game);
    ended = true;
    closer.join();

    EXPECT_FALSE(escaped) << "only Escape ended the game";
    EXPECT_EQ(101 + 101, g_titleFrames);
    ASSERT_GE(framesAtTheQuit.load(), framesBefore + 3);
    // At most one more pass is shown after the request: the one under way
    // when it came, or, when it came between two passes, the next one. No
    // waiting for anything else.
    EXPECT_LE(g_frameCount.load(), framesAtTheQuit.load() + 1);
    EXPECT_EQ(nullptr, g_musicPlayer);
    EXPECT_EQ(nullptr, g_music);
}

}  // namespace

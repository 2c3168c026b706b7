#include "tests/support/GlFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <aldumb.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/OutlinedText.h"
#include "shell/QuitRequest.h"
#include "shell/TitleScreen.h"
#include "tests/support/Cases.h"
#include "tests/support/TestSupport.h"

using vtest::Rgba;

namespace {

// The title picture of these tests: two colours, top half and bottom half.
const Rgba kTop = {200, 160, 80, 255};
const Rgba kBottom = {40, 60, 160, 255};
const Rgba kGrey = {64, 64, 64, 255};
const Rgba kBlack = {0, 0, 0, 255};
const Rgba kWhite = {255, 255, 255, 255};

void paintTitle(BITMAP* b)
{
    rectfill(b, 0, 0, 63, 31, makecol32(kTop.r, kTop.g, kTop.b));
    rectfill(b, 0, 32, 63, 63, makecol32(kBottom.r, kBottom.g, kBottom.b));
}

Rgba scaled(Rgba c, double f)
{
    Rgba out = {(int)std::lround(c.r * f), (int)std::lround(c.g * f), (int)std::lround(c.b * f),
                255};
    return out;
}

// What the title did through its seams, in order.
struct Event {
    enum Kind { Flip, Volume, Poll, Stop } kind;
    AL_DUH_PLAYER* player;
    float volume;
};

struct Recorder {
    std::vector<Event> events;
    int flips = 0;
    // At each flip, a pixel inside the prompt's first letter, and one of the
    // picture's top half, clear of the text.
    std::vector<Rgba> prompt;
    std::vector<Rgba> backdrop;
    std::function<void(int flip)> onFlip;  // 1-based; presses and lets go of keys
    int promptX = 0, promptY = 0;
};

Recorder& recorder()
{
    static Recorder r;
    return r;
}

void recordVolume(AL_DUH_PLAYER* player, float volume)
{
    recorder().events.push_back(Event{Event::Volume, player, volume});
}

int recordPoll(AL_DUH_PLAYER* player)
{
    recorder().events.push_back(Event{Event::Poll, player, 0.0f});
    return 0;
}

void recordStop(AL_DUH_PLAYER* player)
{
    recorder().events.push_back(Event{Event::Stop, player, 0.0f});
}

// The run split by what followed each flip: a volume and a poll during the
// fade-in, a poll alone afterwards; then the stop, last.
struct Phases {
    int fadeIn = 0;
    int after = 0;
    bool stoppedLast = false;
};

Phases phasesOf(const std::vector<Event>& events, AL_DUH_PLAYER* player)
{
    Phases p;
    size_t i = 0;
    while (i + 2 < events.size() && events[i].kind == Event::Flip &&
           events[i + 1].kind == Event::Volume && events[i + 2].kind == Event::Poll) {
        EXPECT_EQ(player, events[i + 1].player);
        EXPECT_EQ(player, events[i + 2].player);
        p.fadeIn += 1;
        i += 3;
    }
    while (i + 1 < events.size() && events[i].kind == Event::Flip &&
           events[i + 1].kind == Event::Poll) {
        EXPECT_EQ(player, events[i + 1].player);
        p.after += 1;
        i += 2;
    }
    p.stoppedLast =
        i + 1 == events.size() && events[i].kind == Event::Stop && events[i].player == player;
    return p;
}

std::vector<float> volumesOf(const std::vector<Event>& events)
{
    std::vector<float> volumes;
    for (const Event& e : events)
        if (e.kind == Event::Volume)
            volumes.push_back(e.volume);
    return volumes;
}

// A player pointer for the seams to pass along; never used as a player.
AL_DUH_PLAYER* fakePlayer()
{
    static char player;
    return reinterpret_cast<AL_DUH_PLAYER*>(&player);
}

class TitleScreenTest : public vtest::GlTest {
protected:
    static constexpr int kFade = 101;  // frames of each fade

    void SetUp() override
    {
        vtest::GlTest::SetUp();
        savedFlip = TitleScreen::flipBuffers;
        savedVolume = TitleScreen::setMusicVolume;
        savedPoll = TitleScreen::pollMusic;
        savedStop = TitleScreen::stopMusic;
        TitleScreen::flipBuffers = recordFlip;
        TitleScreen::setMusicVolume = recordVolume;
        TitleScreen::pollMusic = recordPoll;
        TitleScreen::stopMusic = recordStop;
        recorder() = Recorder();
        if (promptFont == nullptr)
            promptFont = allegro_gl_convert_allegro_font(font, AGL_FONT_TYPE_TEXTURED, 20.0f);
        ASSERT_NE(nullptr, promptFont);

        const std::string dir = scratchDir();
        mkdir((dir + "/title").c_str(), 0755);
        writeBitmap("title/title.bmp", 64, 64, paintTitle);
    }

    void TearDown() override
    {
        TitleScreen::flipBuffers = savedFlip;
        TitleScreen::setMusicVolume = savedVolume;
        TitleScreen::pollMusic = savedPoll;
        TitleScreen::stopMusic = savedStop;
        vtest::releaseAllKeys();
        clearQuitRequest();
        vtest::GlTest::TearDown();
    }

    // The title built in the game directory of these tests, or in an empty
    // one; then the prompt pixel found and the screen as the first title
    // finds it (cleared, blending never enabled).
    void build(bool withPicture = true)
    {
        const std::string dir =
            withPicture ? scratchDir() : vtest::makeScratchDir("vexmoor-notitle");
        ASSERT_EQ(0, chdir(dir.c_str()));
        vtest::clearMessages();
        title.reset(new TitleScreen());
        findPromptPixel();
        glDisable(GL_BLEND);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // A pixel well inside a stroke of the prompt's first letter, found by
    // printing the prompt in white over the picture.
    void findPromptPixel()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        title->drawBackdrop(1.0f);
        OutlinedText().print(promptFont, -0.8f, -0.7f, makecol(255, 255, 255),
                             "Press Space To Start");
        const int left = viewToPixelX(-0.8f), right = viewToPixelX(-0.4f);
        const int top = viewToPixelY(-0.7f), bottom = viewToPixelY(-1.0f);
        for (int py = top; py >= bottom + 3; --py)
            for (int px = left; px <= right; ++px) {
                bool inside = true;
                for (int d = -3; d <= 3 && inside; ++d)
                    inside = pixel(px + d, py).r == 255 && pixel(px, py + d).r == 255 &&
                             pixel(px + d, py).b == 255;
                if (inside) {
                    recorder().promptX = px;
                    recorder().promptY = py;
                    return;
                }
            }
        FAIL() << "no white stroke found where the prompt prints";
    }

    // Stands in for the buffer flip: looks at the frame just drawn, then lets
    // the test press keys.
    static void recordFlip()
    {
        Recorder& r = recorder();
        r.flips += 1;
        r.events.push_back(Event{Event::Flip, nullptr, 0.0f});
        r.prompt.push_back(pixel(r.promptX, r.promptY));
        r.backdrop.push_back(pixelAtView(0.5f, 0.5f));
        if (r.onFlip)
            r.onFlip(r.flips);
        // A title that never ends would hang the run: end it, and say so.
        if (r.flips == 5000) {
            ADD_FAILURE() << "the title is still running after 5000 frames";
            vtest::setKey(KEY_SPACE, true);
        }
    }

    // Space goes down at flip `at` (1-based).
    static void pressSpaceAt(int at)
    {
        recorder().onFlip = [at](int flip) {
            if (flip == at)
                vtest::setKey(KEY_SPACE, true);
        };
    }

    static FONT* promptFont;
    std::unique_ptr<TitleScreen> title;
    vtest::WorkingDirectoryKept startDir;
    TitleScreen::FlipFunction savedFlip;
    TitleScreen::SetVolumeFunction savedVolume;
    TitleScreen::PollFunction savedPoll;
    TitleScreen::StopFunction savedStop;
};

FONT* TitleScreenTest::promptFont = nullptr;

#define EXPECT_COLOUR(expected, actual)                                                            \
    EXPECT_TRUE(vtest::near(actual, expected, 3))                                                  \
        << vtest::describe(actual) << " expected " << vtest::describe(expected)

}  // namespace

namespace {

struct BackdropCase : vtest::NamedCase {
    bool blending;
    float a;
    Rgba top, bottom;  // over a grey screen
};

class TitleBackdrop : public TitleScreenTest, public ::testing::WithParamInterface<BackdropCase> {};

TEST_P(TitleBackdrop, CoversTheViewButItsEdgeStripsInColourA)
{
    const BackdropCase& c = GetParam();
    build();
    clearToGrey();
    if (c.blending)
        glEnable(GL_BLEND);
    title->drawBackdrop(c.a);
    EXPECT_COLOUR(c.top, pixelAtView(0.0f, 0.5f));
    EXPECT_COLOUR(c.bottom, pixelAtView(0.0f, -0.5f));
    EXPECT_COLOUR(c.top, pixelAtView(-1.29f, 0.99f));
    EXPECT_COLOUR(c.bottom, pixelAtView(1.29f, -0.99f));
    // The quad reaches x = +-1.3; the view about +-1.333.
    EXPECT_COLOUR(kGrey, pixelAtView(-1.325f, 0.0f));
    EXPECT_COLOUR(kGrey, pixelAtView(1.32f, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Alphas, TitleBackdrop,
    ::testing::Values(
        BackdropCase{"OpaqueWithBlendingOff", false, 1.0f, kTop, kBottom},
        BackdropCase{"DimmedWithBlendingOff", false, 0.5f, {100, 80, 40, 255}, {20, 30, 80, 255}},
        BackdropCase{"BlackAtZeroWithBlendingOff", false, 0.0f, kBlack, kBlack},
        // Half the dimmed picture over half the grey.
        BackdropCase{
            "MixedWithTheScreenWithBlendingOn", true, 0.5f, {82, 72, 52, 255}, {42, 47, 72, 255}},
        BackdropCase{"OpaqueWithBlendingOn", true, 1.0f, kTop, kBottom}),
    vtest::CaseName());

struct KeysCase : vtest::NamedCase {
    std::vector<std::pair<int, bool>> space;  // (flip, down) in order
    bool escapeHeld;
    int promptFrames;
};

class TitleKeys : public TitleScreenTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(TitleKeys, FadeInPromptUntilSpaceFadeOutThenTheMusicStops)
{
    const KeysCase& c = GetParam();
    build();
    const std::vector<std::pair<int, bool>> space = c.space;
    const bool escape = c.escapeHeld;
    recorder().onFlip = [space, escape](int flip) {
        if (escape)
            vtest::setKey(KEY_ESC, true);
        for (const std::pair<int, bool>& s : space)
            if (s.first == flip)
                vtest::setKey(KEY_SPACE, s.second);
    };
    if (escape)
        vtest::setKey(KEY_ESC, true);

    title->run(promptFont, fakePlayer());

    const Phases p = phasesOf(recorder().events, fakePlayer());
    EXPECT_EQ(kFade, p.fadeIn);
    EXPECT_EQ(c.promptFrames + kFade, p.after);
    EXPECT_TRUE(p.stoppedLast) << "the player is stopped once, after the last frame";
    ASSERT_EQ(kFade + c.promptFrames + kFade, recorder().flips);

    // The prompt frames show the text, brightening from black; the first
    // frame of the fade-out shows the picture alone again.
    for (int i = 0; i < c.promptFrames; ++i) {
        const int grey = 10 * i;
        EXPECT_COLOUR((Rgba{grey, grey, grey, 255}), recorder().prompt[kFade + i])
            << "prompt frame " << i;
    }
    EXPECT_COLOUR(kBottom, recorder().prompt[kFade + c.promptFrames]);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TitleKeys,
    ::testing::Values(
        KeysCase{"SpaceOnTheThirdPromptFrame", {{104, true}}, false, 3},
        KeysCase{"SpaceAlreadyDownWhenTheFadeInEnds", {{101, true}}, false, 0},
        KeysCase{"SpaceDownFromTheFirstFrame", {{1, true}}, false, 0},
        KeysCase{"SpaceTappedDuringTheFadeIn", {{10, true}, {20, false}, {106, true}}, false, 5},
        KeysCase{"SpaceLetGoDuringTheFadeOut", {{103, true}, {150, false}}, false, 2},
        KeysCase{"EscapeHeldThroughout", {{105, true}}, true, 4}),
    vtest::CaseName());

// A quit asked for (a signal, or the close button as here) ends the title
// after the frame it came in, wherever it is, and skips what would follow;
// the music is stopped all the same.
struct QuitCase : vtest::NamedCase {
    int spaceAt;  // the flip at which Space goes down; 0 for never
    int quitAt;   // the flip after which the quit is asked for
    int fadeIn;   // frames with the music's volume set
    int after;    // prompt and fade-out frames
};

class TitleQuit : public TitleScreenTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(TitleQuit, EndsAfterTheFrameItCameInAndStopsTheMusic)
{
    const QuitCase& c = GetParam();
    build();
    const int spaceAt = c.spaceAt, quitAt = c.quitAt;
    recorder().onFlip = [spaceAt, quitAt](int flip) {
        if (flip == spaceAt)
            vtest::setKey(KEY_SPACE, true);
        if (flip == quitAt)
            onCloseButton();
    };

    title->run(promptFont, fakePlayer());

    EXPECT_EQ(c.quitAt, recorder().flips);
    const Phases p = phasesOf(recorder().events, fakePlayer());
    EXPECT_EQ(c.fadeIn, p.fadeIn);
    EXPECT_EQ(c.after, p.after);
    EXPECT_TRUE(p.stoppedLast) << "the player is stopped once, after the last frame";
}

INSTANTIATE_TEST_SUITE_P(Quit, TitleQuit,
                         ::testing::Values(QuitCase{"DuringTheFadeIn", 0, 40, 40, 0},
                                           // No prompt frame and no fade-out.
                                           QuitCase{"OnTheLastFrameOfTheFadeIn", 0, 101, 101, 0},
                                           QuitCase{"DuringThePrompt", 0, 120, 101, 19},
                                           // Two prompt frames, then 47 of the fade-out.
                                           QuitCase{"DuringTheFadeOut", 103, 150, 101, 49}),
                         vtest::CaseName());

}  // namespace

TEST_F(TitleScreenTest, DrawBackdropLeavesTheStateTheFirstWorldFrameInherits)
{
    build();
    const GLfloat envColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // as a flash draw leaves it
    for (int blending = 0; blending <= 1; ++blending) {
        SCOPED_TRACE(blending ? "blending on" : "blending off");
        if (blending)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, envColour);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_ALPHA_TEST);
        GLfloat before[16], after[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, before);

        title->drawBackdrop(0.25f);

        EXPECT_EQ(blending != 0, (bool)glIsEnabled(GL_BLEND));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
        EXPECT_NE(0, integerState(GL_TEXTURE_BINDING_2D));
        EXPECT_EQ(static_cast<GLint>(title->sprites.textures[0].texture),
                  integerState(GL_TEXTURE_BINDING_2D));
        EXPECT_EQ(GL_SRC_ALPHA, integerState(GL_BLEND_SRC));
        EXPECT_EQ(GL_ONE_MINUS_SRC_ALPHA, integerState(GL_BLEND_DST));
        EXPECT_EQ(GL_MODULATE, textureEnvMode());
        GLint value = 0;
        GLfloat colour[4];
        glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
        EXPECT_EQ(1.0f, colour[0]) << "the environment colour is left alone";
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
        EXPECT_EQ(GL_CLAMP_TO_EDGE, value);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
        EXPECT_EQ(GL_CLAMP_TO_EDGE, value);
        glGetFloatv(GL_CURRENT_COLOR, colour);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(0.25f, colour[i]);
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(before[i], after[i]);
    }
}

TEST_F(TitleScreenTest, PictureBrightensFromBlackAsTheMusicFadesToSilenceThenFadesOut)
{
    build();
    pressSpaceAt(kFade + 2);
    title->run(promptFont, fakePlayer());
    ASSERT_EQ(kFade + 2 + kFade, recorder().flips);

    // The first title: blending has never been on, so the picture is drawn
    // opaque and only its brightness follows the fade.
    for (int i = 0; i < kFade; ++i)
        EXPECT_COLOUR(scaled(kTop, i / 100.0), recorder().backdrop[i]) << "fade-in frame " << i;

    // The volume follows 1 - a, from full to near silence.
    const std::vector<float> volumes = volumesOf(recorder().events);
    ASSERT_EQ(static_cast<size_t>(kFade), volumes.size());
    EXPECT_EQ(1.0f, volumes[0]);
    for (size_t i = 1; i < volumes.size(); ++i)
        EXPECT_NEAR(0.01, volumes[i - 1] - volumes[i], 1e-5) << "volume " << i;
    EXPECT_GT(volumes.back(), 0.0f);
    EXPECT_LT(volumes.back(), 1e-6f);

    // The prompt turned blending on: the fade-out mixes the dimming picture
    // into what the frame before left, so it only ever darkens.
    const std::vector<Rgba>& shown = recorder().backdrop;
    EXPECT_COLOUR(kTop, shown[kFade + 2]);
    for (int i = kFade + 3; i < recorder().flips; ++i)
        EXPECT_LE(shown[i].r, shown[i - 1].r) << "fade-out frame " << i - kFade - 2;
    EXPECT_LT(shown.back().r, kTop.r / 4);
}

TEST_F(TitleScreenTest, PromptGreyPulsesByTensFiftyTwoFramesAPeriodAndStartsBlackEveryTime)
{
    build();
    const int frames = 130;
    pressSpaceAt(kFade + frames);
    title->run(promptFont, fakePlayer());
    ASSERT_EQ(kFade + frames + kFade, recorder().flips);

    std::vector<int> grey;
    for (int i = 0; i < frames; ++i)
        grey.push_back(recorder().prompt[kFade + i].r);
    struct Spot {
        int frame, grey;
    };
    const Spot spots[] = {{0, 0},  {1, 10},  {25, 250}, {26, 255}, {27, 245}, {51, 5},
                          {52, 0}, {53, 10}, {78, 255}, {103, 5},  {104, 0}};
    for (const Spot& s : spots)
        EXPECT_NEAR(s.grey, grey[s.frame], 1) << "prompt frame " << s.frame;
    for (int i = 0; i + 52 < frames; ++i)
        EXPECT_NEAR(grey[i], grey[i + 52], 1) << "prompt frame " << i;
    for (int i = 1; i < frames; ++i) {
        const int step = std::abs(grey[i] - grey[i - 1]);
        EXPECT_TRUE(step >= 4 && step <= 11) << "prompt frame " << i << " steps by " << step;
    }

    // The next title screen starts from black again.
    vtest::releaseAllKeys();
    const int promptX = recorder().promptX, promptY = recorder().promptY;
    recorder() = Recorder();
    recorder().promptX = promptX;
    recorder().promptY = promptY;
    pressSpaceAt(kFade + 2);
    title->run(promptFont, fakePlayer());
    ASSERT_EQ(kFade + 2 + kFade, recorder().flips);
    EXPECT_COLOUR(kBlack, recorder().prompt[kFade]);
    EXPECT_COLOUR((Rgba{10, 10, 10, 255}), recorder().prompt[kFade + 1]);
}

namespace {

struct MissingCase : vtest::NamedCase {
    bool dumbsOwnCalls;  // the music seams left at DUMB's calls, with no player
    bool withFont;
    bool withPicture;
};

class TitleWithoutParts : public TitleScreenTest,
                          public ::testing::WithParamInterface<MissingCase> {};

TEST_P(TitleWithoutParts, StillRunsTheWholeSequenceAndReturns)
{
    const MissingCase& c = GetParam();
    build(c.withPicture);
    if (c.dumbsOwnCalls) {
        TitleScreen::setMusicVolume = al_duh_set_volume;
        TitleScreen::pollMusic = al_poll_duh;
        TitleScreen::stopMusic = al_stop_duh;
    }
    pressSpaceAt(kFade + 3);
    title->run(c.withFont ? promptFont : nullptr, c.dumbsOwnCalls ? nullptr : fakePlayer());

    EXPECT_EQ(kFade + 3 + kFade, recorder().flips);
    if (!c.dumbsOwnCalls) {
        const Phases p = phasesOf(recorder().events, fakePlayer());
        EXPECT_EQ(kFade, p.fadeIn);
        EXPECT_EQ(3 + kFade, p.after);
        EXPECT_TRUE(p.stoppedLast);
    }
    if (!c.withPicture) {
        EXPECT_EQ((std::vector<std::string>{"Error Loading Bitmap!", "title/title.bmp"}),
                  vtest::messages());
        // No texture: a plain quad in the colour (a, a, a).
        EXPECT_COLOUR(scaled(kWhite, 0.5), recorder().backdrop[50]);
        EXPECT_COLOUR(kWhite, recorder().backdrop[kFade]);
    }
    if (!c.withFont) {
        // No text: the prompt frames show the backdrop alone.
        const Rgba backdrop = c.withPicture ? kBottom : kWhite;
        for (int i = 0; i < 3; ++i)
            EXPECT_COLOUR(backdrop, recorder().prompt[kFade + i]) << "prompt frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Missing, TitleWithoutParts,
                         ::testing::Values(MissingCase{"NoMusicPlayer", true, true, true},
                                           MissingCase{"NoFont", false, false, true},
                                           MissingCase{"NoPicture", false, true, false},
                                           MissingCase{"NothingAtAll", true, false, false}),
                         vtest::CaseName());

}  // namespace

TEST(TitleScreenSeams, DefaultToTheLibraryCalls)
{
    EXPECT_EQ(&allegro_gl_flip, TitleScreen::flipBuffers);
    EXPECT_EQ(&al_duh_set_volume, TitleScreen::setMusicVolume);
    EXPECT_EQ(&al_poll_duh, TitleScreen::pollMusic);
    EXPECT_EQ(&al_stop_duh, TitleScreen::stopMusic);
}

/*
 * Draws particles with OpenGL and reads back window pixels to check colour, blending, delay
 * handling and rotation. The fixture loads one white 32 by 32 bitmap into a shared sprite bank
 * and, before each test, makes a normal sprite draw so the GL state is what a running game would
 * leave. The tests check that a list's additive draw sums overlapping colours and skips delayed
 * particles, and that a single particle's alpha-blended draw ignores the delay, clamps the texture
 * and turns the quad about its centre.
 */
#include "tests/support/GlFixture.h"

#include "engine/Bounds.h"
#include "engine/Particle.h"
#include "engine/ParticleList.h"
#include "engine/SpriteBank.h"

using vtest::Rgba;

namespace {

void paintWhite(BITMAP* b)
{
    clear_to_color(b, makecol32(255, 255, 255));
}

testing::AssertionResult colourMatches(const char* actualText, const char*, Rgba actual,
                                       Rgba expected)
{
    if (vtest::near(actual, expected))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actualText << " is " << vtest::describe(actual)
                                       << ", expected " << vtest::describe(expected);
}

// Swaps the arguments so that the failure message names the actual expression.
#define EXPECT_COLOUR(expected, actual) EXPECT_PRED_FORMAT2(colourMatches, actual, expected)

const Rgba kBlack = {0, 0, 0, 255};

class ParticleDrawTest : public vtest::GlTest {
protected:
    void SetUp() override
    {
        vtest::GlTest::SetUp();
        // The bank is static and shared, so the bitmap is added only once for all the tests.
        if (bank.count == 0)
            bank.add(writeBitmap("white.bmp", 32, 32, paintWhite).c_str());
        // The environment a normal sprite draw leaves, as in a running game.
        bank.draw(5.0f, 5.0f, 0, 1, 0.1f, 0.1f, 0.0f, SpriteDrawMode::Normal);
    }

    static ParticleSpec desc(Vec2 pos, float r, float g, float b, float a)
    {
        ParticleSpec s;
        s.pos = pos;
        s.vel = s.force = Vec2(0.0f, 0.0f);
        s.r = r;
        s.g = g;
        s.b = b;
        s.a = a;
        s.dr = s.dg = s.db = s.da = 0.0f;
        s.life = 10.0f;
        s.decay = 0.0f;
        s.width = s.height = 0.4f;
        s.widthDelta = s.heightDelta = 0.0f;
        s.frame = 0;
        s.mass = 1.0f;
        s.angle = 0.0f;
        s.spin = 0.0f;
        s.wrap = 0;
        s.delay = 0.0f;
        return s;
    }

    static SpriteBank bank;
};

SpriteBank ParticleDrawTest::bank;

}  // namespace

TEST_F(ParticleDrawTest, AdditiveDrawSkipsDelayedParticlesAndBrightensOverlaps)
{
    ParticleList list;
    list.sprites = bank;  // the same texture names
    Bounds world;
    world.width = 8.33f;
    world.height = 2.0f;
    world.wrapX = 0;
    list.bounds = &world;
    list.emit(desc(Vec2(-0.5f, 0.0f), 0.5f, 0.25f, 0.0f, 1.0f));
    list.emit(desc(Vec2(-0.3f, 0.0f), 0.5f, 0.25f, 0.0f, 1.0f));  // overlaps the first
    ParticleSpec waiting = desc(Vec2(0.5f, 0.0f), 1.0f, 1.0f, 1.0f, 1.0f);
    waiting.delay = 0.05f;
    list.emit(waiting);
    list.draw();

    // One particle of colour (0.5, 0.25, 0) drawn over black gives (128, 64, 0); in the overlap
    // the two add up to (255, 128, 0).
    const Rgba one = {128, 64, 0, 255};
    const Rgba two = {255, 128, 0, 255};
    EXPECT_COLOUR(one, pixelAtView(-0.65f, 0.0f));
    EXPECT_COLOUR(two, pixelAtView(-0.4f, 0.0f));
    EXPECT_COLOUR(one, pixelAtView(-0.15f, 0.0f));
    // The delayed particle is not drawn, so the window stays black there.
    EXPECT_COLOUR(kBlack, pixelAtView(0.5f, 0.0f));

    // Once its delay has run out it is drawn.
    list.update(0.1f);
    list.draw();
    const Rgba white = {255, 255, 255, 255};
    EXPECT_COLOUR(white, pixelAtView(0.5f, 0.0f));
    list.clear();
}

TEST_F(ParticleDrawTest, AlphaBlendedDrawIgnoresTheDelay)
{
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Whatever wrapping the texture had, the quad clamps it to its edges.
    glBindTexture(GL_TEXTURE_2D, bank.textures[0].texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);

    Particle p;
    p.sprites = &bank;
    // The delay is set, yet the quad is still drawn.
    p.delay = 3.0f;
    p.drawAlphaBlended(0.0f, 0.0f, 0.4f, 0.4f, 0, 1.0f, 1.0f, 1.0f, 0.5f, 0.0f);
    const Rgba mixed = {128, 128, 255, 255};  // half white over blue
    EXPECT_COLOUR(mixed, pixelAtView(0.0f, 0.0f));
    const Rgba blue = {0, 0, 255, 255};
    // A point 0.3 above the centre lies outside the 0.4-high quad.
    EXPECT_COLOUR(blue, pixelAtView(0.0f, 0.3f));

    GLint value = 0;
    glGetIntegerv(GL_BLEND_DST, &value);
    EXPECT_EQ(GL_ONE_MINUS_SRC_ALPHA, value);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    EXPECT_EQ((GLint)bank.textures[0].texture, value);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
    EXPECT_EQ(GL_CLAMP_TO_EDGE, value);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
    EXPECT_EQ(GL_CLAMP_TO_EDGE, value);
}

TEST_F(ParticleDrawTest, QuadIsTurnedAboutItsCentre)
{
    Particle p;
    p.sprites = &bank;
    // A thin bar, turned a quarter: it stands upright.
    p.drawAlphaBlended(0.2f, -0.3f, 0.8f, 0.1f, 0, 1.0f, 1.0f, 1.0f, 1.0f, 90.0f);
    const Rgba white = {255, 255, 255, 255};
    EXPECT_COLOUR(white, pixelAtView(0.2f, -0.3f + 0.35f));
    EXPECT_COLOUR(white, pixelAtView(0.2f, -0.3f - 0.35f));
    EXPECT_COLOUR(kBlack, pixelAtView(0.2f + 0.35f, -0.3f));
}

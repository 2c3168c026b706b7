#include "tests/support/GlFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Bounds.h"
#include "tests/support/Cases.h"
#include "tests/support/TestSupport.h"
#include "world/Background.h"

using vtest::Rgba;

namespace {

// Layer k: one colour with a transparent (magenta) hole in the k-th of four
// upright strips, so every strip tells which layers were drawn over it.
const Rgba kLayerColour[Background::kLayers] = {
    {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};

template <int kLayer>
void paintLayer(BITMAP* b)
{
    const Rgba c = kLayerColour[kLayer];
    clear_to_color(b, makecol32(c.r, c.g, c.b));
    rectfill(b, kLayer * 8, 0, kLayer * 8 + 7, 31, makecol32(255, 0, 255));
}

void (*const kPainters[Background::kLayers])(BITMAP*) = {paintLayer<0>, paintLayer<1>,
                                                         paintLayer<2>, paintLayer<3>};

// A world of 2.4 x 1.6, shown on screen from view (-1.2, -0.8) to (1.2, 0.8).
const float kWorldWidth = 2.4f;
const float kWorldHeight = 1.6f;
const float kLeft = -1.2f;
const float kBottom = -0.8f;

struct Draw {
    int layer;
    float alpha;
};

struct ClockCase : vtest::NamedCase {
    float clock;
    std::vector<Draw> draws;  // in order
};

class BackgroundTest : public vtest::GlTest {
protected:
    void SetUp() override
    {
        vtest::GlTest::SetUp();
        world = vtest::worldBounds(kWorldWidth, kWorldHeight);
        background.bounds = &world;
        const float thresholds[Background::kLayers] = {30.0f, 60.0f, 90.0f, 120.0f};
        std::copy(thresholds, thresholds + Background::kLayers, background.thresholds);
        // What the round loop leaves at this point: the HUD's alpha blend and
        // the sprite bank's modulating environment.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glTranslatef(kLeft, kBottom, 0.0f);
    }

    void addPictures()
    {
        for (int k = 0; k < Background::kLayers; ++k) {
            const std::string name = "layer" + std::to_string(k) + ".bmp";
            ASSERT_EQ(0, background.layers[k].add(writeBitmap(name, 32, 32, kPainters[k]).c_str()));
        }
    }

    // The view point at the middle of strip `strip`, halfway up the world.
    static Rgba stripPixel(int strip)
    {
        return pixelAtView(kLeft + kWorldWidth * (strip + 0.5f) / 4, kBottom + kWorldHeight / 2);
    }

    Bounds world;
    Background background;
};

class BackgroundByClock : public BackgroundTest, public ::testing::WithParamInterface<ClockCase> {};

// Each draw covers every strip but its own hole with its colour at its alpha
// (OpenGL clamps an alpha above 1 to 1); the black screen shows where nothing
// covers.
Rgba expectedStrip(const std::vector<Draw>& draws, int strip)
{
    double c[3] = {0, 0, 0};
    for (const Draw& d : draws) {
        if (d.layer == strip)
            continue;
        const double a = std::min(1.0, std::max(0.0, (double)d.alpha));
        const Rgba layer = kLayerColour[d.layer];
        const int channel[3] = {layer.r, layer.g, layer.b};
        for (int i = 0; i < 3; ++i)
            c[i] = channel[i] * a + c[i] * (1 - a);
    }
    Rgba out = {(int)(c[0] + 0.5), (int)(c[1] + 0.5), (int)(c[2] + 0.5), 255};
    return out;
}

TEST_P(BackgroundByClock, ShowsTheLayersOfItsClock)
{
    addPictures();
    const ClockCase& c = GetParam();
    background.draw(c.clock);
    for (int strip = 0; strip < 4; ++strip) {
        const Rgba expected = expectedStrip(c.draws, strip);
        const Rgba actual = stripPixel(strip);
        EXPECT_TRUE(vtest::near(actual, expected, 3))
            << "strip " << strip << " is " << vtest::describe(actual) << ", expected "
            << vtest::describe(expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clock, BackgroundByClock,
    ::testing::Values(ClockCase{"Zero", 0.0f, {{0, 1.0f}}},
                      ClockCase{"JustBelowTheFirstThreshold", 29.99f, {{0, 1.0f}}},
                      ClockCase{"AtTheFirstThreshold", 30.0f, {{0, 2.0f}, {1, 0.0f}}},
                      ClockCase{"HalfwayThroughTheFirstFade", 35.0f, {{0, 1.5f}, {1, 0.5f}}},
                      ClockCase{"NearTheEndOfTheFirstFade", 39.5f, {{0, 1.05f}, {1, 0.95f}}},
                      ClockCase{"WhereTheFirstFadeEnds", 40.0f, {{1, 1.0f}}},
                      ClockCase{"BetweenTheFirstAndSecondFades", 50.0f, {{1, 1.0f}}},
                      ClockCase{"HalfwayThroughTheSecondFade", 65.0f, {{1, 1.5f}, {2, 0.5f}}},
                      ClockCase{"HalfwayThroughTheLastFade", 95.0f, {{2, 1.5f}, {3, 0.5f}}},
                      ClockCase{"WhereTheLastFadeEnds", 100.0f, {{3, 1.0f}}},
                      ClockCase{"JustBelowTheLastThreshold", 119.99f, {{3, 1.0f}}},
                      ClockCase{"AtTheLastThreshold", 120.0f, {{3, 1.0f}}},
                      ClockCase{"FarAboveTheLastThreshold", 1.0e6f, {{3, 1.0f}}}),
    vtest::CaseName());

}  // namespace

TEST_F(BackgroundTest, ALayerWithoutItsPictureIsAWhiteQuadOverTheWorld)
{
    // No pictures added: every layer keeps texture 0.
    background.draw(0.0f);
    const Rgba white = {255, 255, 255, 255};
    const Rgba black = {0, 0, 0, 255};
    const float in = 0.01f, out = 0.01f;
    const float right = kLeft + kWorldWidth, top = kBottom + kWorldHeight;
    struct Probe {
        const char* where;
        float x, y;
        Rgba expected;
    };
    const Probe probes[] = {
        {"bottom left, inside", kLeft + in, kBottom + in, white},
        {"top right, inside", right - in, top - in, white},
        {"middle", kLeft + kWorldWidth / 2, kBottom + kWorldHeight / 2, white},
        {"left of the world", kLeft - out, 0.0f, black},
        {"right of the world", right + out, 0.0f, black},
        {"below the world", 0.0f, kBottom - out, black},
        {"above the world", 0.0f, top + out, black},
    };
    for (const Probe& p : probes) {
        const Rgba actual = pixelAtView(p.x, p.y);
        EXPECT_TRUE(vtest::near(actual, p.expected)) << p.where << ": " << vtest::describe(actual);
    }
}

TEST_F(BackgroundTest, LeavesBlendingOnAndTheBlendFunctionAndEnvironmentAsFound)
{
    addPictures();
    // Whatever the previous draws left is what the next ones inherit.
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
    background.draw(35.0f);

    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(GL_SRC_ALPHA, integerState(GL_BLEND_SRC));
    EXPECT_EQ(GL_ONE, integerState(GL_BLEND_DST));
    EXPECT_EQ(GL_BLEND, textureEnvMode());
    // The last quad drawn is the incoming layer's.
    EXPECT_EQ(static_cast<GLint>(background.layers[1].textures[0].texture),
              integerState(GL_TEXTURE_BINDING_2D));
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(0.5f, colour[3]);
}

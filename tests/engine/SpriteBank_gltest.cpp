#include "tests/support/GlFixture.h"

#include <string>
#include <vector>

#include "engine/Particle.h"
#include "engine/SpriteBank.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TestSupport.h"

using vtest::Rgba;

namespace {

const Rgba kRed = {255, 0, 0, 255};
const Rgba kGreen = {0, 255, 0, 255};
const Rgba kBlue = {0, 0, 255, 255};
const Rgba kWhite = {255, 255, 255, 255};
const Rgba kGrey = {64, 64, 64, 255};  // the background of these tests

// 32x32: top-left red, top-right green, bottom-left blue, bottom-right magenta.
void paintQuadrants(BITMAP* b)
{
    rectfill(b, 0, 0, 15, 15, makecol32(255, 0, 0));
    rectfill(b, 16, 0, 31, 15, makecol32(0, 255, 0));
    rectfill(b, 0, 16, 15, 31, makecol32(0, 0, 255));
    rectfill(b, 16, 16, 31, 31, makecol32(255, 0, 255));
}

void paintRed(BITMAP* b)
{
    clear_to_color(b, makecol32(255, 0, 0));
}

// 256x256: every tile a colour of its own, from its column and row.
Rgba tileColour(int column, int row)
{
    Rgba c = {column * 32 + 16, row * 32 + 16, 200, 255};
    return c;
}

void paintTiles(BITMAP* b)
{
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            Rgba c = tileColour(column, row);
            rectfill(b, column * 32, row * 32, column * 32 + 31, row * 32 + 31,
                     makecol32(c.r, c.g, c.b));
        }
}

// 48x48: red where tile 0 lies, green to its right, blue along the bottom.
void paintSmallSheet(BITMAP* b)
{
    rectfill(b, 0, 0, 31, 31, makecol32(255, 0, 0));
    rectfill(b, 32, 0, 47, 31, makecol32(0, 255, 0));
    rectfill(b, 0, 32, 47, 47, makecol32(0, 0, 255));
}

void paintTinySheet(BITMAP* b)
{
    clear_to_color(b, makecol32(0, 0, 255));
}

class SpriteBankTest : public vtest::GlTest {
protected:
    void SetUp() override
    {
        vtest::GlTest::SetUp();
        clearToGrey();
        glEnable(GL_BLEND);  // the round loop keeps blending on
    }

    // The pixel under picture pixel (px, py) (x right, y down) of a quad of
    // side `size` centred on (cx, cy).
    static Rgba at(int px, int py, float cx = 0.0f, float cy = 0.0f, float size = 1.0f)
    {
        return pixelAtView(cx - size / 2 + (px + 0.5f) / 32.0f * size,
                           cy + size / 2 - (py + 0.5f) / 32.0f * size);
    }
};

testing::AssertionResult colourMatches(const char* actualText, const char*, Rgba actual,
                                       Rgba expected)
{
    if (vtest::near(actual, expected))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actualText << " is " << vtest::describe(actual)
                                       << ", expected " << vtest::describe(expected);
}

#define EXPECT_COLOUR(expected, actual) EXPECT_PRED_FORMAT2(colourMatches, actual, expected)

}  // namespace

TEST_F(SpriteBankTest, AddedPictureIsUprightMirroredByFacingAndMaskedByMagenta)
{
    SpriteBank bank;
    ASSERT_EQ(0, bank.add(writeBitmap("quadrants.bmp", 32, 32, paintQuadrants).c_str()));
    EXPECT_EQ(1, bank.count);

    struct Case {
        int facing;
        float angle;
        Rgba topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {1, 0.0f, kRed, kGreen, kBlue, kGrey},  {0, 0.0f, kGreen, kRed, kGrey, kBlue},
        {-1, 0.0f, kGreen, kRed, kGrey, kBlue}, {2, 0.0f, kGreen, kRed, kGrey, kBlue},
        {1, 90.0f, kGreen, kGrey, kRed, kBlue},  // counter-clockwise
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " angle " << c.angle);
        glClear(GL_COLOR_BUFFER_BIT);
        bank.draw(0.0f, 0.0f, 0, c.facing, 1.0f, 1.0f, c.angle, SpriteDrawMode::Normal);
        EXPECT_COLOUR(c.topLeft, at(8, 8));
        EXPECT_COLOUR(c.topRight, at(24, 8));
        EXPECT_COLOUR(c.bottomLeft, at(8, 24));
        EXPECT_COLOUR(c.bottomRight, at(24, 24));
    }

    // Centred on (x, y) with the full width and height given.
    glClear(GL_COLOR_BUFFER_BIT);
    bank.draw(0.5f, -0.25f, 0, 1, 0.4f, 0.2f, 0.0f, SpriteDrawMode::Normal);
    EXPECT_COLOUR(kRed, pixelAtView(0.5f - 0.15f, -0.25f + 0.075f));
    EXPECT_COLOUR(kBlue, pixelAtView(0.5f - 0.15f, -0.25f - 0.075f));
    EXPECT_COLOUR(kGrey, pixelAtView(0.5f - 0.25f, -0.25f));
    EXPECT_COLOUR(kGrey, pixelAtView(0.5f, -0.25f + 0.15f));
}

TEST_F(SpriteBankTest, FlashIsAWhiteSilhouetteThatLaterQuadsInherit)
{
    SpriteBank quadrants;
    quadrants.add(writeBitmap("quadrants.bmp", 32, 32, paintQuadrants).c_str());
    SpriteBank red;
    red.add(writeBitmap("red.bmp", 32, 32, paintRed).c_str());
    Particle particle;
    particle.sprites = &red;

    quadrants.draw(0.0f, 0.0f, 0, 1, 1.0f, 1.0f, 0.0f, SpriteDrawMode::Flash);
    EXPECT_COLOUR(kWhite, at(8, 8));
    EXPECT_COLOUR(kWhite, at(24, 8));
    EXPECT_COLOUR(kWhite, at(8, 24));
    EXPECT_COLOUR(kGrey, at(24, 24));  // the shape only

    // A red picture tinted half grey: GL_BLEND with a white environment gives
    // grey x (1 - red) + red = (1, 0.5, 0.5); GL_MODULATE gives (0.5, 0, 0).
    const Rgba flashed = {255, 128, 128, 255};
    const Rgba modulated = {128, 0, 0, 255};
    red.drawTinted(-0.8f, 0.5f, 0.3f, 0.3f, 0, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f);
    EXPECT_COLOUR(flashed, pixelAtView(-0.8f, 0.5f));
    particle.drawAlphaBlended(0.8f, 0.5f, 0.3f, 0.3f, 0, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f);
    EXPECT_COLOUR(flashed, pixelAtView(0.8f, 0.5f));

    // A normal draw puts the environment back.
    quadrants.draw(0.0f, 0.0f, 0, 1, 0.1f, 0.1f, 0.0f, SpriteDrawMode::Normal);
    red.drawTinted(-0.8f, -0.5f, 0.3f, 0.3f, 0, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f);
    EXPECT_COLOUR(modulated, pixelAtView(-0.8f, -0.5f));
    particle.drawAlphaBlended(0.8f, -0.5f, 0.3f, 0.3f, 0, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f);
    EXPECT_COLOUR(modulated, pixelAtView(0.8f, -0.5f));
}

TEST_F(SpriteBankTest, TintedQuadIsNeverMirroredAndClampsItsColour)
{
    SpriteBank bank;
    bank.add(writeBitmap("quadrants.bmp", 32, 32, paintQuadrants).c_str());
    bank.draw(0.0f, 0.0f, 0, 1, 0.01f, 0.01f, 0.0f, SpriteDrawMode::Normal);  // GL_MODULATE
    glClear(GL_COLOR_BUFFER_BIT);
    bank.drawTinted(0.0f, 0.0f, 1.0f, 1.0f, 0, 2.0f, 3.0f, 1.5f, 1.0f, 0.0f);
    EXPECT_COLOUR(kRed, at(8, 8));
    EXPECT_COLOUR(kGreen, at(24, 8));
    EXPECT_COLOUR(kBlue, at(8, 24));
    EXPECT_COLOUR(kGrey, at(24, 24));

    // Half transparent, with the blend function the previous draw set.
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_BLEND);
    bank.drawTinted(0.0f, 0.0f, 1.0f, 1.0f, 0, 1.0f, 1.0f, 1.0f, 0.5f, 0.0f);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    const Rgba halfRed = {160, 32, 32, 255};  // 0.5 x red + 0.5 x grey
    EXPECT_COLOUR(halfRed, at(8, 8));
}

TEST_F(SpriteBankTest, StateLeftForTheNextDraw)
{
    SpriteBank bank;
    bank.add(writeBitmap("quadrants.bmp", 32, 32, paintQuadrants).c_str());
    GLint value = 0;
    GLfloat colour[4];

    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    bank.draw(0.0f, 0.0f, 0, 1, 0.5f, 0.5f, 30.0f, SpriteDrawMode::Flash);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));  // left as found
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    glGetIntegerv(GL_BLEND_SRC, &value);
    EXPECT_EQ(GL_SRC_ALPHA, value);
    glGetIntegerv(GL_BLEND_DST, &value);
    EXPECT_EQ(GL_ONE_MINUS_SRC_ALPHA, value);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
    EXPECT_EQ(GL_BLEND, value);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
    EXPECT_EQ(GL_CLAMP_TO_EDGE, value);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
    EXPECT_EQ(GL_CLAMP_TO_EDGE, value);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    EXPECT_EQ((GLint)bank.textures[0].texture, value);

    bank.drawTinted(0.0f, 0.0f, 0.5f, 0.5f, 0, 0.2f, 0.4f, 0.6f, 0.8f, 45.0f);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
    EXPECT_EQ(GL_BLEND, value);  // not its business
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(0.6f, colour[2]);
    EXPECT_FLOAT_EQ(0.8f, colour[3]);

    bank.draw(0.0f, 0.0f, 0, 0, 0.5f, 0.5f, 0.0f, SpriteDrawMode::Normal);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
    EXPECT_EQ(GL_MODULATE, value);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(1.0f, colour[0]);
    EXPECT_FLOAT_EQ(1.0f, colour[3]);

    // The model-view matrix is as it was: the fixture's x scale of 0.75.
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_FLOAT_EQ(0.75f, m[0]);
    EXPECT_FLOAT_EQ(0.0f, m[1]);
    EXPECT_FLOAT_EQ(1.0f, m[5]);
    EXPECT_FLOAT_EQ(0.0f, m[12]);
}

TEST_F(SpriteBankTest, SheetIsCutIntoSixtyFourTilesInRowOrder)
{
    SpriteBank bank;
    ASSERT_EQ(1, bank.loadSheet(writeBitmap("tiles.bmp", 256, 256, paintTiles).c_str()));
    EXPECT_EQ(0, bank.count);
    EXPECT_TRUE(vtest::messages().empty());
    for (int slot = 0; slot < 128; ++slot) {
        if (slot < 64)
            EXPECT_NE(0u, bank.textures[slot].texture) << slot;
        else
            EXPECT_EQ(0u, bank.textures[slot].texture) << slot;
    }
    struct Case {
        int slot, column, row;
    };
    const Case cases[] = {{0, 0, 0}, {7, 7, 0}, {8, 0, 1}, {9, 1, 1}, {63, 7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        glClear(GL_COLOR_BUFFER_BIT);
        bank.draw(0.0f, 0.0f, c.slot, 1, 1.0f, 1.0f, 0.0f, SpriteDrawMode::Normal);
        EXPECT_COLOUR(tileColour(c.column, c.row), at(16, 16));
    }
}

TEST_F(SpriteBankTest, SmallSheetKeepsWhatThePreviousTileLeft)
{
    SpriteBank bank;
    ASSERT_EQ(1, bank.loadSheet(writeBitmap("small.bmp", 48, 48, paintSmallSheet).c_str()));
    struct Case {
        int slot;
        Rgba topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {0, kRed, kRed, kRed, kRed},
        // Half copied from the sheet's green, the right half from tile 0.
        {1, kGreen, kRed, kGreen, kRed},
        // Wholly outside: tile 1's picture again.
        {2, kGreen, kRed, kGreen, kRed},
        {7, kGreen, kRed, kGreen, kRed},
        // The top half from the sheet's blue, the bottom half from tile 7.
        {8, kBlue, kBlue, kGreen, kRed},
        {9, kBlue, kBlue, kGreen, kRed},
        {63, kBlue, kBlue, kGreen, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        glClear(GL_COLOR_BUFFER_BIT);
        bank.draw(0.0f, 0.0f, c.slot, 1, 1.0f, 1.0f, 0.0f, SpriteDrawMode::Normal);
        EXPECT_COLOUR(c.topLeft, at(8, 8));
        EXPECT_COLOUR(c.topRight, at(24, 8));
        EXPECT_COLOUR(c.bottomLeft, at(8, 24));
        EXPECT_COLOUR(c.bottomRight, at(24, 24));
    }

    // Smaller than one tile: the first tile keeps the mask colour around it.
    SpriteBank tiny;
    ASSERT_EQ(1, tiny.loadSheet(writeBitmap("tiny.bmp", 16, 16, paintTinySheet).c_str()));
    glClear(GL_COLOR_BUFFER_BIT);
    tiny.draw(0.0f, 0.0f, 0, 1, 1.0f, 1.0f, 0.0f, SpriteDrawMode::Normal);
    EXPECT_COLOUR(kBlue, at(8, 8));
    EXPECT_COLOUR(kGrey, at(24, 8));
    EXPECT_COLOUR(kGrey, at(8, 24));
}

TEST_F(SpriteBankTest, AddAcceptsTwentyPictures)
{
    const std::string file = writeBitmap("red.bmp", 32, 32, paintRed);
    SpriteBank bank;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(i, bank.add(file.c_str()));
    EXPECT_TRUE(vtest::messages().empty());
    EXPECT_EQ(-1, bank.add(file.c_str()));
    EXPECT_EQ(std::vector<std::string>{"No room for more sprites!"}, vtest::messages());
    EXPECT_EQ(20, bank.count);
    EXPECT_EQ(0u, bank.textures[20].texture);
}

TEST_F(SpriteBankTest, FailedAddReportsTwiceAndLeavesTheSlotForTheNextAdd)
{
    SpriteBank bank;
    const std::string good = writeBitmap("red.bmp", 32, 32, paintRed);
    ASSERT_EQ(0, bank.add(good.c_str()));
    const std::string missing = scratchDir() + "/no such 100%d.bmp";
    EXPECT_EQ(-1, bank.add(missing.c_str()));
    const std::vector<std::string> expected = {"Error Loading Bitmap!", missing};
    EXPECT_EQ(expected, vtest::messages());
    EXPECT_EQ(1, bank.count);
    EXPECT_EQ(0u, bank.textures[1].texture);
    EXPECT_EQ(1, bank.add(good.c_str()));
    EXPECT_NE(0u, bank.textures[1].texture);
}

TEST_F(SpriteBankTest, FailedSheetReportsThePathAndChangesNoSlot)
{
    SpriteBank bank;
    const std::string missing = scratchDir() + "/missing-sheet.bmp";
    EXPECT_EQ(0, bank.loadSheet(missing.c_str()));
    EXPECT_EQ(std::vector<std::string>{"Error Loading Bitmap: " + missing}, vtest::messages());
    for (int slot = 0; slot < 128; ++slot)
        EXPECT_EQ(0u, bank.textures[slot].texture) << slot;
    EXPECT_EQ(0, bank.count);
}

// --- Quads outside the view ------------------------------------------------
// A quad that OpenGL would clip away entirely is not sent; one that reaches
// into the view by the smallest amount still has to be drawn, however it is
// turned and wherever the camera has moved the view.

namespace {

const float kPixel = 2.0f / vtest::GlTest::kHeight;  // view units, the same on both axes
const float kViewRight = 4.0f / 3.0f;

struct EdgeCase : vtest::NamedCase {
    float x, y;  // the quad's centre, in the model-view the camera leaves
    float angle;
    float cameraX, cameraY;
    int px, py;  // a window pixel the quad must cover
};

const float kSide = 0.2f;
const float kHalf = kSide / 2;
const float kHalfDiagonal = 0.1414214f;  // kSide / sqrt(2): a turned quad's reach
const float kIn = 3 * kPixel;            // how far the quad reaches into the view
const int kW = vtest::GlTest::kWidth;
const int kH = vtest::GlTest::kHeight;

class SpriteBankAtTheEdge : public SpriteBankTest,
                            public ::testing::WithParamInterface<EdgeCase> {};

}  // namespace

TEST_P(SpriteBankAtTheEdge, QuadReachingIntoTheViewIsDrawn)
{
    SpriteBank bank;
    ASSERT_EQ(0, bank.add(writeBitmap("red.bmp", 32, 32, paintRed).c_str()));
    const EdgeCase& c = GetParam();
    glPushMatrix();
    glTranslatef(-c.cameraX, -c.cameraY, 0.0f);
    bank.draw(c.x, c.y, 0, 1, kSide, kSide, c.angle, SpriteDrawMode::Normal);
    glPopMatrix();
    EXPECT_COLOUR(kRed, pixel(c.px, c.py));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, SpriteBankAtTheEdge,
    ::testing::Values(
        EdgeCase{
            {"from the right"}, kViewRight + kHalf - kIn, 0.0f, 0.0f, 0.0f, 0.0f, kW - 1, kH / 2},
        EdgeCase{{"from the left"}, -kViewRight - kHalf + kIn, 0.0f, 0.0f, 0.0f, 0.0f, 0, kH / 2},
        EdgeCase{{"from the top"}, 0.0f, 1.0f + kHalf - kIn, 0.0f, 0.0f, 0.0f, kW / 2, kH - 1},
        EdgeCase{{"from the bottom"}, 0.0f, -1.0f - kHalf + kIn, 0.0f, 0.0f, 0.0f, kW / 2, 0},
        EdgeCase{{"a corner of a turned quad from the right"},
                 kViewRight + kHalfDiagonal - kIn,
                 0.0f,
                 45.0f,
                 0.0f,
                 0.0f,
                 kW - 1,
                 kH / 2},
        EdgeCase{{"a corner of a turned quad from the top"},
                 0.0f,
                 1.0f + kHalfDiagonal - kIn,
                 45.0f,
                 0.0f,
                 0.0f,
                 kW / 2,
                 kH - 1},
        EdgeCase{{"from the right of a view the camera moved"},
                 5.0f + kViewRight + kHalf - kIn,
                 1.0f,
                 0.0f,
                 5.0f,
                 1.0f,
                 kW - 1,
                 kH / 2}),
    vtest::CaseName());

TEST_F(SpriteBankTest, QuadOutsideTheViewDrawsNothingAndStillLeavesItsState)
{
    SpriteBank quadrants;
    quadrants.add(writeBitmap("quadrants.bmp", 32, 32, paintQuadrants).c_str());
    SpriteBank red;
    red.add(writeBitmap("red.bmp", 32, 32, paintRed).c_str());

    // Just beyond the right edge: a flash that reaches no pixel.
    quadrants.draw(kViewRight + kHalf + kPixel, 0.0f, 0, 1, kSide, kSide, 0.0f,
                   SpriteDrawMode::Flash);
    EXPECT_COLOUR(kGrey, pixel(kWidth - 1, kHeight / 2));
    EXPECT_EQ((GLint)quadrants.textures[0].texture, integerState(GL_TEXTURE_BINDING_2D));
    EXPECT_EQ(GL_BLEND, textureEnvMode());

    // The next tinted quad inherits the flash: red tinted half grey comes out
    // (1, 0.5, 0.5), as after a flash drawn in view.
    red.drawTinted(0.0f, 0.0f, 0.3f, 0.3f, 0, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f);
    const Rgba flashed = {255, 128, 128, 255};
    EXPECT_COLOUR(flashed, pixelAtView(0.0f, 0.0f));

    // Far outside, on every side, with the colour still set for the next.
    const float far[4][2] = {{3.0f, 0.0f}, {-3.0f, 0.0f}, {0.0f, 2.5f}, {0.0f, -2.5f}};
    for (const auto& at : far) {
        red.drawTinted(at[0], at[1], 0.5f, 0.5f, 0, 0.25f, 0.5f, 0.75f, 1.0f, 30.0f);
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_FLOAT_EQ(0.75f, colour[2]);
    }
    EXPECT_COLOUR(kGrey, pixel(kWidth - 1, kHeight / 2));
    EXPECT_COLOUR(kGrey, pixel(0, kHeight / 2));
    EXPECT_COLOUR(kGrey, pixel(kWidth / 2, kHeight - 1));
    EXPECT_COLOUR(kGrey, pixel(kWidth / 2, 0));
}

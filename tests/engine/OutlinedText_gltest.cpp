#include "tests/support/GlFixture.h"

#include <algorithm>
#include <string>

#include "engine/OutlinedText.h"

using vtest::Rgba;

namespace {

// Allegro's 8x8 font at 8 pixels to 0.4 units: each glyph is 0.4 x 0.4 and
// hangs below the printing point in this view; one font pixel is 0.05 units,
// several window pixels, while the outline shift of 0.004 is about 1.5.
const float kGlyph = 0.4f;

bool isRed(Rgba c)
{
    return c.r > 200 && c.g < 60 && c.b < 60;
}
bool isPureRed(Rgba c)
{
    return c.r > 240 && c.g < 10 && c.b < 10;
}
bool isGrey(Rgba c)
{
    return vtest::near(c, Rgba{64, 64, 64, 255});
}

class OutlinedTextTest : public vtest::GlTest {
protected:
    void SetUp() override
    {
        vtest::GlTest::SetUp();
        clearToGrey();
        if (bigFont == nullptr)
            bigFont = allegro_gl_convert_allegro_font(font, AGL_FONT_TYPE_TEXTURED, 20.0f);
        ASSERT_NE(nullptr, bigFont);
        red = makecol(255, 0, 0);
    }

    // Red window pixels in the cell of glyph `index` of a text printed at
    // (x, y).
    static int redPixelsInGlyph(float x, float y, int index)
    {
        int count = 0;
        const int left = viewToPixelX(x + index * kGlyph) + 3;
        const int right = viewToPixelX(x + (index + 1) * kGlyph) - 3;
        const int top = viewToPixelY(y) - 3;
        const int bottom = viewToPixelY(y - kGlyph) + 3;
        for (int py = bottom; py <= top; py += 2)
            for (int px = left; px <= right; px += 2)
                count += isRed(pixel(px, py)) ? 1 : 0;
        return count;
    }

    struct Profile {
        int firstRed = -1, lastRed = -1;            // the pure red run of the stroke
        int darkestLeft = 255, darkestRight = 255;  // lowest red just outside it
    };

    // Along one window row through a glyph printed at view x `x`.
    static Profile profile(float x, int row)
    {
        Profile p;
        const int left = viewToPixelX(x), right = viewToPixelX(x + kGlyph);
        for (int px = left; px < right; ++px)
            if (isPureRed(pixel(px, row))) {
                if (p.firstRed < 0)
                    p.firstRed = px;
                p.lastRed = px;
            }
        if (p.firstRed < 0)
            return p;
        for (int px = p.firstRed - 25; px < p.firstRed; ++px)
            p.darkestLeft = std::min(p.darkestLeft, pixel(px, row).r);
        for (int px = p.lastRed + 1; px <= p.lastRed + 25; ++px)
            p.darkestRight = std::min(p.darkestRight, pixel(px, row).r);
        return p;
    }

    static FONT* bigFont;
    int red = 0;
};

FONT* OutlinedTextTest::bigFont = nullptr;

}  // namespace

TEST_F(OutlinedTextTest, ColouredTextLiesOnTopOfABlackOutline)
{
    // An "I" printed with the outline on the left, and for comparison the
    // same glyph printed plainly on the right. The font texture is filtered,
    // so a stroke edge fades over a font pixel; the outline shows as a dip of
    // the red channel below the grey background just outside the stroke.
    OutlinedText text;
    const float y = 0.2f;
    text.print(bigFont, -0.8f, y, red, "%c", 'I');
    allegro_gl_printf(bigFont, 0.4f, y, 0, red, "I");

    const int row = viewToPixelY(y - kGlyph / 2);
    const Profile outlined = profile(-0.8f, row);
    const Profile plain = profile(0.4f, row);
    ASSERT_GT(outlined.lastRed - outlined.firstRed, 10) << "the stroke is covered";
    // Coloured on top: as wide a pure red stroke as when printed plainly.
    EXPECT_NEAR(plain.lastRed - plain.firstRed, outlined.lastRed - outlined.firstRed, 1);
    EXPECT_LT(outlined.darkestLeft, 45);
    EXPECT_LT(outlined.darkestRight, 45);
    EXPECT_GE(plain.darkestLeft, 60);
    EXPECT_GE(plain.darkestRight, 60);

    // Above the stroke as well.
    const int column = (outlined.firstRed + outlined.lastRed) / 2;
    int top = row;
    while (isPureRed(pixel(column, top + 1)))
        ++top;
    int darkestAbove = 255;
    for (int py = top + 1; py <= top + 25; ++py)
        darkestAbove = std::min(darkestAbove, pixel(column, py).r);
    EXPECT_LT(darkestAbove, 45);
    EXPECT_TRUE(isGrey(pixel(column, top + 30)));
}

TEST_F(OutlinedTextTest, FormattedPerCentSignIsPrinted)
{
    OutlinedText text;
    const float x = -1.0f, y = 0.5f;
    const int printed = text.print(bigFont, x, y, red, "%d%%", 7);
    EXPECT_EQ(2, printed);  // "7%"
    EXPECT_GT(redPixelsInGlyph(x, y, 0), 20);
    EXPECT_GT(redPixelsInGlyph(x, y, 1), 20);  // the per-cent sign
    EXPECT_EQ(0, redPixelsInGlyph(x, y, 2));

    // A per-cent sign handed in as an argument is printed as it is too.
    EXPECT_EQ(4, text.print(bigFont, x, -0.2f, red, "%s", "%d%s"));
}

TEST_F(OutlinedTextTest, LeavesBlendingAndTexturingOnForTheNextDraw)
{
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glBlendFunc(GL_ONE, GL_ONE);
    OutlinedText text;
    EXPECT_EQ(5, text.print(bigFont, 0.0f, 0.0f, red, "Life "));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    GLint value = 0;
    glGetIntegerv(GL_BLEND_SRC, &value);
    EXPECT_EQ(GL_SRC_ALPHA, value);
    glGetIntegerv(GL_BLEND_DST, &value);
    EXPECT_EQ(GL_ONE_MINUS_SRC_ALPHA, value);
}

TEST_F(OutlinedTextTest, NullFontPrintsNothing)
{
    OutlinedText text;
    EXPECT_EQ(0, text.print(nullptr, 0.0f, 0.0f, red, "Score : %i", 12));
    for (float vx = -1.0f; vx <= 1.0f; vx += 0.1f)
        EXPECT_TRUE(isGrey(pixelAtView(vx, -0.1f)));
}

TEST_F(OutlinedTextTest, OverlongTextIsCutToTheBuffer)
{
    OutlinedText text;
    const std::string longText(700, 'x');
    EXPECT_EQ(511, text.print(bigFont, 0.0f, 0.0f, red, "%s", longText.c_str()));
}

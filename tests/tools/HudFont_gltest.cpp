// The HUD font as the game shows it: converted by AllegroGL at scale 600 and
// printed at the HUD's and the title prompt's positions in the view transform.

#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>

#include <algorithm>
#include <vector>

#include "tests/support/GlFixture.h"

namespace {

class HudFontTest : public vtest::GlTest {};

struct Ink {
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
};

Ink inkOnScreen()
{
    const std::vector<unsigned char> px = vtest::GlTest::backBuffer();
    Ink ink;
    for (int y = 0; y < vtest::GlTest::kHeight; ++y)
        for (int x = 0; x < vtest::GlTest::kWidth; ++x)
            if (px[(y * vtest::GlTest::kWidth + x) * 4] > 128) {
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
            }
    return ink;
}

TEST_F(HudFontTest, HudLinesAndPromptShowWholeAndLegibleAt1024x768)
{
    DATAFILE* data = load_datafile(VEXMOOR_GAME_DIR "/resource/res.dat");
    ASSERT_NE(nullptr, data);
    FONT* hud = allegro_gl_convert_allegro_font_ex(static_cast<FONT*>(data[0].dat),
                                                   AGL_FONT_TYPE_TEXTURED, 600.0, GL_ALPHA8);
    ASSERT_NE(nullptr, hud);
    struct Line {
        const char* text;
        float x, y;
    };
    const Line lines[] = {{"Life : 100", -1.3f, 0.98f},
                          {"Score : 1234567", -1.3f, -0.87f},
                          {"Power : 500", -0.6f, 0.98f},
                          {"Press Space To Start", -0.8f, -0.7f}};
    for (const Line& line : lines) {
        SCOPED_TRACE(line.text);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        allegro_gl_printf(hud, line.x, line.y, 0, makecol(255, 255, 255), "%s", line.text);
        const Ink ink = inkOnScreen();
        ASSERT_GE(ink.maxX, 0) << "nothing drawn";
        // Wholly on screen, clear of every edge.
        EXPECT_GT(ink.minX, 0);
        EXPECT_LT(ink.maxX, kWidth - 1);
        EXPECT_GT(ink.minY, 0);
        EXPECT_LT(ink.maxY, kHeight - 1);
        // Capitals of 14 to 30 screen pixels read well at this size.
        EXPECT_GE(ink.maxY - ink.minY + 1, 14);
        EXPECT_LE(ink.maxY - ink.minY + 1, 30);
        // The text starts at its point and hangs below it.
        EXPECT_NEAR(viewToPixelX(line.x), ink.minX, 6);
        EXPECT_LE(ink.maxY, viewToPixelY(line.y));
    }
    allegro_gl_destroy_font(hud);
    unload_datafile(data);
}

}  // namespace

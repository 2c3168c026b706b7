// Start-up's fonts from a datafile whose font object is stored compressed on
// its own: the file is taken without a message, and its font converts into a
// HUD font that draws exactly what the generated datafile's does.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <allegro.h>
#include <alleggl.h>

#include "shell/Startup.h"
#include "tests/support/CompressedDatafile.h"
#include "tests/support/GlFixture.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TestSupport.h"

namespace {

struct Form : vtest::NamedCase {
    bool packedFile;
};

class CompressedDatafileFonts : public vtest::GlTest, public ::testing::WithParamInterface<Form> {};

// The whole window after printing one HUD line with `hud`, as the round
// loop prints it.
std::vector<unsigned char> hudLineDrawnWith(FONT* hud)
{
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    allegro_gl_printf(hud, -1.3f, 0.98f, 0, makecol(255, 255, 255), "Life : %i", 100);
    return vtest::GlTest::backBuffer();
}

int inkedPixels(const std::vector<unsigned char>& px)
{
    int n = 0;
    for (std::size_t i = 0; i < px.size(); i += 4)
        n += px[i] > 128;
    return n;
}

TEST_P(CompressedDatafileFonts, StartUpTakesItAndItsFontDrawsTheHud)
{
    vtest::WorkingDirectoryKept startDir;
    const std::string dir = vtest::makeScratchDir("vexmoor-compressed");
    ASSERT_EQ(0, mkdir((dir + "/resource").c_str(), 0755));
    ASSERT_TRUE(
        vtest::writeDatafileWithCompressedFont(dir + "/resource/res.dat", GetParam().packedFile));
    ASSERT_EQ(0, chdir(dir.c_str()));

    loadFonts();
    EXPECT_EQ(std::vector<std::string>(), vtest::messages());
    ASSERT_NE(nullptr, g_resources);
    EXPECT_EQ(DAT_FONT, g_resources[0].type);
    ASSERT_NE(nullptr, g_hudFont);

    DATAFILE* generated = load_datafile(VEXMOOR_GAME_DIR "/resource/res.dat");
    ASSERT_NE(nullptr, generated);
    FONT* generatedHud = allegro_gl_convert_allegro_font_ex(
        static_cast<FONT*>(generated[0].dat), AGL_FONT_TYPE_TEXTURED, 600.0, GL_ALPHA8);
    ASSERT_NE(nullptr, generatedHud);
    const std::vector<unsigned char> drawn = hudLineDrawnWith(g_hudFont);
    EXPECT_GT(inkedPixels(drawn), 100);
    EXPECT_TRUE(drawn == hudLineDrawnWith(generatedHud))
        << "the HUD line differs from the generated font's";
    allegro_gl_destroy_font(generatedHud);
    unload_datafile(generated);
}

INSTANTIATE_TEST_SUITE_P(Forms, CompressedDatafileFonts,
                         ::testing::Values(Form{{"font compressed"}, false},
                                           Form{{"font compressed in a packed file"}, true}),
                         vtest::CaseName());

}  // namespace

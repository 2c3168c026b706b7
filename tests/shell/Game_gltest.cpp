// The game's construction where pictures really become textures.

#include "tests/support/GlFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/TestGame.h"
#include "tests/support/TestSupport.h"

namespace {

class GameBuiltGl : public vtest::GlTest {
protected:
    vtest::WorkingDirectoryKept startDir;
};

// Each background picture in a colour of its own.
void paintRed(BITMAP* bmp)
{
    clear_to_color(bmp, makecol32(255, 0, 0));
}
void paintGreen(BITMAP* bmp)
{
    clear_to_color(bmp, makecol32(0, 255, 0));
}
void paintBlue(BITMAP* bmp)
{
    clear_to_color(bmp, makecol32(0, 0, 255));
}
void paintYellow(BITMAP* bmp)
{
    clear_to_color(bmp, makecol32(255, 255, 0));
}

// The top-left texel of a texture, read back from OpenGL.
vtest::Rgba firstTexel(GLuint texture)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    // The buffer gets at least one texel even if a size comes back as zero, so reading texels[0]
    // to texels[3] stays inside it.
    std::vector<unsigned char> texels(static_cast<size_t>(w > 0 ? w : 1) * (h > 0 ? h : 1) * 4);
    // Packing rows with no padding makes the buffer size width times height times four hold for
    // any width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return vtest::Rgba{texels[0], texels[1], texels[2], texels[3]};
}

TEST_F(GameBuiltGl, EachBackgroundLayerHoldsItsOwnPictureInOrder)
{
    // The Background directory has to exist before writeBitmap can put the four pictures in it;
    // the mkdir result is not checked.
    mkdir((scratchDir() + "/Background").c_str(), 0755);
    writeBitmap("Background/nebula2000.bmp", 16, 16, paintRed);
    writeBitmap("Background/earthfar.bmp", 16, 16, paintGreen);
    writeBitmap("Background/earthnear.bmp", 16, 16, paintBlue);
    writeBitmap("Background/bg_level_small.bmp", 16, 16, paintYellow);
    // The game loads its pictures by relative paths such as ./Background/nebula2000.bmp, so the
    // working directory must be the scratch directory before the game is built.
    ASSERT_EQ(0, chdir(scratchDir().c_str()));

    vtest::TestGame game;
    // The colours follow the order the files were written in, so layer i must show picture i at
    // full alpha.
    const vtest::Rgba colours[Background::kLayers] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    for (int i = 0; i < Background::kLayers; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(1, game.background.layers[i].count);
        ASSERT_NE(0u, game.background.layers[i].textures[0].texture);
        const vtest::Rgba texel = firstTexel(game.background.layers[i].textures[0].texture);
        // A tolerance of 0 demands the exact colour.
        EXPECT_TRUE(vtest::near(texel, colours[i], 0)) << vtest::describe(texel);
    }
}

}  // namespace

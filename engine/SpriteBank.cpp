#include "engine/SpriteBank.h"

#include <allegro.h>
#include <alleggl.h>

#include <cmath>

namespace {

const int kSheetSize = 256;
const int kTileSize = 32;
const int kTilesPerRow = kSheetSize / kTileSize;

// Clamp to edge on the bound texture, so a quad's border pixels are not
// blended with the opposite edge of the picture.
void clampBoundTextureToEdge()
{
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, (GLfloat)GL_CLAMP_TO_EDGE);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, (GLfloat)GL_CLAMP_TO_EDGE);
}

// Whether a quad centred on (x, y), w by h and turned any way, lies wholly
// outside the clip volume of the current model-view and projection: OpenGL
// would clip all of it away and change no pixel. Most of the world's quads
// are off screen at any time, and each one sent still costs the driver a
// draw. Decided on the quad's bounding circle, with a margin of about ten
// pixels of a 1024-pixel view so that rounding can never cull a quad that
// reaches the edge; a projection with perspective culls nothing.
bool whollyOutsideView(float x, float y, float w, float h)
{
    const double kMargin = 0.02;
    GLfloat mv[16], pr[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    glGetFloatv(GL_PROJECTION_MATRIX, pr);
    // Rows 0, 1 and 3 of projection x model-view (column-major), for z = 0.
    double m[4][3];
    for (int row = 0; row < 4; ++row) {
        if (row == 2)
            continue;
        for (int col = 0; col < 3; ++col) {
            const int c = col == 2 ? 3 : col;  // x, y and the translation
            m[row][col] = (double)pr[row] * mv[c * 4] + (double)pr[4 + row] * mv[c * 4 + 1] +
                          (double)pr[8 + row] * mv[c * 4 + 2] +
                          (double)pr[12 + row] * mv[c * 4 + 3];
        }
    }
    if (m[3][0] != 0.0 || m[3][1] != 0.0 || m[3][2] != 1.0)
        return false;
    const double radius = 0.5 * std::sqrt((double)w * w + (double)h * h);
    for (int row = 0; row < 2; ++row) {
        const double centre = m[row][0] * x + m[row][1] * y + m[row][2];
        const double reach = radius * std::sqrt(m[row][0] * m[row][0] + m[row][1] * m[row][1]);
        if (centre - reach > 1.0 + kMargin || centre + reach < -1.0 - kMargin)
            return true;
    }
    return false;
}

// The quad itself, centred on (x, y), turned about its centre; `left` is the
// texture's s at the quad's left edge (0 upright, 1 mirrored). Leaves the
// model-view matrix as it found it. A quad wholly outside the view is not
// sent; the state set for it before this call is still set, as the next
// quad may inherit it.
void drawCentredQuad(float x, float y, float w, float h, float angleDeg, float left)
{
    if (whollyOutsideView(x, y, w, h))
        return;
    const float right = 1.0f - left;
    glPushMatrix();
    glTranslatef(x, y, 0.0f);
    glRotatef(angleDeg, 0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(left, 0.0f);
    glVertex2f(-w / 2, -h / 2);
    glTexCoord2f(right, 0.0f);
    glVertex2f(w / 2, -h / 2);
    glTexCoord2f(right, 1.0f);
    glVertex2f(w / 2, h / 2);
    glTexCoord2f(left, 1.0f);
    glVertex2f(-w / 2, h / 2);
    glEnd();
    glPopMatrix();
}

}  // namespace

SpriteTexture::SpriteTexture() : texture(0) {}

SpriteTexture::~SpriteTexture() {}

int SpriteTexture::load(const char* file)
{
    BITMAP* picture = load_bitmap(file, NULL);
    if (picture == NULL) {
        allegro_message("Error Loading Bitmap!");
        return 0;
    }
    texture = allegro_gl_make_masked_texture(picture);
    destroy_bitmap(picture);
    return 1;
}

SpriteBank::SpriteBank() : count(0), limit(20) {}

// Textures are deliberately kept: other banks' quads and the title screen may
// still bind them, and the process ends soon after any bank goes away.
SpriteBank::~SpriteBank() {}

int SpriteBank::add(const char* file)
{
    if (count == limit) {
        allegro_message("No room for more sprites!");
        return -1;
    }
    if (!textures[count].load(file)) {
        // The file name is shown as text, never used as a format.
        allegro_message("%s", file);
        return -1;
    }
    return count++;
}

int SpriteBank::loadSheet(const char* file)
{
    BITMAP* sheet = load_bitmap(file, NULL);
    // The tile is cleared to the mask colour once, here: where a smaller sheet
    // leaves part of a tile uncopied, that part keeps the previous tile's pixels.
    BITMAP* tile = create_bitmap(kTileSize, kTileSize);
    clear_to_color(tile, makecol(255, 0, 255));
    if (sheet == NULL) {
        allegro_message("Error Loading Bitmap: %s", file);
        destroy_bitmap(tile);
        return 0;
    }
    for (int y = 0; y < kSheetSize; y += kTileSize) {
        for (int x = 0; x < kSheetSize; x += kTileSize) {
            blit(sheet, tile, x, y, 0, 0, kTileSize, kTileSize);
            textures[(y / kTileSize) * kTilesPerRow + x / kTileSize].texture =
                allegro_gl_make_masked_texture(tile);
        }
    }
    destroy_bitmap(sheet);
    destroy_bitmap(tile);
    return 1;
}

void SpriteBank::draw(float x, float y, int frame, int facing, float w, float h, float angleDeg,
                      int mode)
{
    static const GLfloat kNoColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    static const GLfloat kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

    glBindTexture(GL_TEXTURE_2D, textures[frame].texture);
    // Blending itself is left as it is: whoever drew before decides.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (mode == SpriteDrawMode::Flash) {
        // GL_BLEND mixes towards the environment colour by the texel colour;
        // with a white picture that comes out white, with alpha still the
        // texel's, so the sprite's shape shows as a white silhouette.
        glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, kWhite);
    } else {
        glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, kNoColour);
    }
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_ALPHA_TEST);
    clampBoundTextureToEdge();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);

    // Facing 1 keeps the picture as it is; anything else swaps left and right.
    drawCentredQuad(x, y, w, h, angleDeg, (facing == 1) ? 0.0f : 1.0f);
}

void SpriteBank::drawTinted(float x, float y, float w, float h, int frame, float r, float g,
                            float b, float a, float angleDeg)
{
    glBindTexture(GL_TEXTURE_2D, textures[frame].texture);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_ALPHA_TEST);
    clampBoundTextureToEdge();
    glEnable(GL_BLEND);
    glColor4f(r, g, b, a);
    drawCentredQuad(x, y, w, h, angleDeg, 0.0f);  // never mirrored
}

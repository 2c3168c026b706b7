#include "engine/SpriteBank.h"

#include <allegro.h>
#include <alleggl.h>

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

// The quad itself, centred on (x, y), turned about its centre; `left` is the
// texture's s at the quad's left edge (0 upright, 1 mirrored). Leaves the
// model-view matrix as it found it.
void drawCentredQuad(float x, float y, float w, float h, float angleDeg, float left)
{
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

void SpriteBank::draw(float x, float y, int frame, int facing, float w, float h,
                      float angleDeg, int mode)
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

void SpriteBank::drawTinted(float x, float y, float w, float h, int frame,
                            float r, float g, float b, float a, float angleDeg)
{
    glBindTexture(GL_TEXTURE_2D, textures[frame].texture);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_ALPHA_TEST);
    clampBoundTextureToEdge();
    glEnable(GL_BLEND);
    glColor4f(r, g, b, a);
    drawCentredQuad(x, y, w, h, angleDeg, 0.0f);  // never mirrored
}

#ifndef VEXMOOR_ENGINE_SPRITEBANK_H
#define VEXMOOR_ENGINE_SPRITEBANK_H

#include <stdint.h>

// How SpriteBank::draw sets the texture environment.
namespace SpriteDrawMode {
enum {
    Normal = 0,  // GL_MODULATE with a white colour: the picture unchanged
    Flash = 1    // GL_BLEND with a white environment colour: a white silhouette
};
}

// One slot of a bank: an OpenGL texture name, 0 for none.
class SpriteTexture {
public:
    uint32_t texture;

    SpriteTexture();
    ~SpriteTexture();

    // Loads a picture file into this slot's texture; 1 loaded, 0 failed.
    int load(const char* file);
};

// Pictures turned into OpenGL textures and drawn as single textured quads in
// the current model-view matrix. Filled either one picture at a time with
// add() (at most `limit` of them) or from one 256x256 sheet cut into 64 tiles
// of 32x32 with loadSheet(). Magenta (255, 0, 255) is transparent. Nothing is
// ever freed: textures live until the process ends.
class SpriteBank {
public:
    enum { kSlots = 128 };

    int count;  // the slot the next add() fills
    int limit;  // the most pictures add() accepts
    SpriteTexture textures[kSlots];

    SpriteBank();
    ~SpriteBank();

    // Returns the slot filled, or -1.
    int add(const char* file);
    // Returns 1 loaded, 0 failed. Fills slots 0-63, leaves `count` alone.
    int loadSheet(const char* file);

    // A quad centred on (x, y), w by h, turned angleDeg counter-clockwise;
    // facing 1 draws the picture as it is, any other facing mirrored left to
    // right. `mode` is a SpriteDrawMode.
    void draw(float x, float y, int frame, int facing, float w, float h, float angleDeg, int mode);
    // A quad in colour (r, g, b, a), never mirrored; blends with whatever blend
    // function and texture environment the previous draw left.
    void drawTinted(float x, float y, float w, float h, int frame, float r, float g, float b,
                    float a, float angleDeg);
};

#endif

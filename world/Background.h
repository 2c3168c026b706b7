#ifndef VEXMOOR_WORLD_BACKGROUND_H
#define VEXMOOR_WORLD_BACKGROUND_H

#include "engine/Bounds.h"
#include "engine/SpriteBank.h"

// Four full-world pictures behind everything else, cross-faded one into the
// next as the level clock passes the thresholds. The whole picture is a
// function of the clock passed in: nothing is kept between frames.
class Background {
public:
    enum { kLayers = 4 };

    SpriteBank layers[kLayers];  // each picture in slot 0 of its bank
    float thresholds[kLayers];   // layer 0 shows before the first; layer k + 1 fades in from
                                 // threshold k
    Bounds* bounds;              // the world, which every layer covers

    // The four banks, empty; the owner adds the pictures and sets the
    // thresholds and the bounds before the first draw.
    Background();
    ~Background();

    // Draws the layers for this level-clock value, tinted quads over the
    // world in the current matrix.
    void draw(float clock);

private:
    Background(const Background&);
    Background& operator=(const Background&);

    void drawLayer(int layer, float alpha);
    // Layer `from` to layer `from` + 1, over the ten clock units after
    // threshold `from`; then the new layer alone.
    void crossFade(int from, float clock);
};

#endif

#include "world/Background.h"

namespace {

// Clock units over which a layer fades in.
const double kFadeLength = 10.0;

}  // namespace

// Thresholds and bounds are the owner's to set; they start at 0 and null so
// that nothing reads indeterminate values before then.
Background::Background() : thresholds(), bounds(nullptr) {}

// The banks go in reverse order, as members, freeing nothing.
Background::~Background() {}

void Background::draw(float clock)
{
    const float* t = thresholds;
    // "Not below" rather than ">=": from the last threshold on, layer 3 is
    // drawn here and the chain below adds nothing more.
    if (!(clock < t[3]))
        drawLayer(3, 1.0f);

    if (clock < t[0])
        drawLayer(0, 1.0f);
    else if (clock < t[1])
        crossFade(0, clock);
    else if (clock < t[2])
        crossFade(1, clock);
    else if (clock < t[3])
        crossFade(2, clock);
}

void Background::crossFade(int from, float clock)
{
    const double d = (double)clock - thresholds[from];
    if (clock < thresholds[from] + kFadeLength) {
        // The outgoing layer's alpha runs from 2 down to just above 1, which
        // OpenGL clamps to 1: it stays opaque while the incoming one blends
        // in over it, so the fade has no dip in brightness.
        drawLayer(from, (float)((20.0 - d) * 0.1));
        drawLayer(from + 1, (float)(d * 0.1));
    } else {
        drawLayer(from + 1, 1.0f);
    }
}

void Background::drawLayer(int layer, float alpha)
{
    const float w = bounds->width;
    const float h = bounds->height;
    layers[layer].drawTinted((float)(w * 0.5), (float)(h * 0.5), w, h, 0, 1.0f, 1.0f, 1.0f, alpha,
                             0.0f);
}

#ifndef VEXMOOR_TESTS_SUPPORT_PICTURE_H
#define VEXMOOR_TESTS_SUPPORT_PICTURE_H

// Screenshots of the running game and the few measures the end-to-end tests
// take of them. Places are given in view units (x -4/3..4/3, y -1..1, y up),
// which cover the whole window whatever its size, so one check serves every
// screen mode. Each measure is a share or a count with a generous threshold
// in the tests: the pictures move, and a check must not hang on a pixel.

#include <string>
#include <vector>

namespace vtest {

// A rectangle of the view, in view units.
struct ViewArea {
    float left, bottom, right, top;
};

// A rectangle of pixels, top row first; x1 and y1 are one past the last.
struct PixelArea {
    int x0, y0, x1, y1;
    int count() const { return (x1 - x0) * (y1 - y0); }
};

struct Rgb {
    int r, g, b;
};

// 8-bit RGB, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    bool empty() const { return width <= 0 || height <= 0; }
    Rgb at(int x, int y) const;
    // The pixels an area of the view covers, clipped to the picture.
    PixelArea pixelsOf(const ViewArea& area) const;
    int pixelX(float viewX) const;
    int pixelY(float viewY) const;
    // Writes a binary PPM, for the message of a failing check.
    bool save(const std::string& path) const;
};

// Reads a binary PPM (P6, maxval 255) as ImageMagick's convert writes it;
// false if the bytes are not one.
bool readPpm(const std::string& bytes, Picture* picture);

// The share (0..1) of an area's pixels whose brightest channel is above
// `level`: how much of it is not black.
double litShare(const Picture& picture, const ViewArea& area, int level = 24);
// The share of an area's pixels whose every channel is above `level`: white
// and near-white, as text and outlines are drawn.
double whiteShare(const Picture& picture, const ViewArea& area, int level = 200);
// The mean brightness ((r + g + b) / 3, 0..255) of an area's pixels.
double meanBrightness(const Picture& picture, const ViewArea& area);

// Whether a one-pixel white outline runs along the four edges of a box: along
// each edge, nearly every pixel has a white one within `reach` pixels across
// the edge.
bool whiteOutline(const Picture& picture, const ViewArea& box, int reach = 3);

// How far the backdrop in a band of the view has moved sideways from
// `before` to `after`: the shift in pixels (positive: to the right), within
// +-maxShift, at which most of the points of light of `before` (its stars)
// are found again in `after`, and the share of them found there and at no
// shift at all. Smooth glows and fades do not count, and the few points that
// move on their own (ship, enemies, shots) hardly do.
struct Shift {
    int pixels = 0;
    double match = 0.0;
    double matchUnshifted = 0.0;
};
Shift horizontalShift(const Picture& before, const Picture& after, const ViewArea& band,
                      int maxShift);

// The number of white pixels (every channel above `level`) in each pixel
// row of an area, top row first.
std::vector<int> whitePerRow(const Picture& picture, const ViewArea& area, int level = 200);

}  // namespace vtest

#endif

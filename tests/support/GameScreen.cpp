#include "tests/support/GameScreen.h"

#include <vector>

namespace vtest {
namespace screen {

namespace {

// Text in one of these areas covers a good part of it in white; the backdrop
// behind gives a few stars at most.
const double kTextShare = 0.04;
// Faded in, the title picture lights over half of its area (deep space is
// dark but not black); a black screen lights none, and the fade's first
// frames far less.
const double kTitleShare = 0.45;

// The radar's box is 0.05 of the world's 8.33 x 2 and stays 0.05 inside the
// view; the numeric pad moves it between -1.285 and 1.285 across and -0.95
// and 0.95 up.
const float kRadarWidth = 0.4165f;
const float kRadarHeight = 0.1f;

}  // namespace

const ViewArea kTitlePicture = {-1.3f, -1.0f, 1.3f, 1.0f};
const ViewArea kPrompt = {-0.82f, -0.80f, 0.05f, -0.68f};
const ViewArea kLifeLine = {-1.31f, 0.91f, -0.9f, 1.0f};
const ViewArea kPowerLine = {-0.61f, 0.91f, -0.2f, 1.0f};
const ViewArea kScoreLine = {-1.31f, -0.95f, -0.9f, -0.86f};
const ViewArea kDebugLines = {0.54f, 0.75f, 0.86f, 0.97f};
const ViewArea kPlayfield = {-4.0f / 3.0f, -0.85f, 4.0f / 3.0f, 0.75f};

ViewArea radarBox(float fx, float fy)
{
    const float left = -1.285f + fx * (2.57f - kRadarWidth);
    const float bottom = -0.95f + fy * (1.9f - kRadarHeight);
    return ViewArea{left, bottom, left + kRadarWidth, bottom + kRadarHeight};
}

bool showsTitle(const Picture& picture)
{
    return litShare(picture, kTitlePicture) > kTitleShare;
}

bool showsHud(const Picture& picture)
{
    return whiteShare(picture, kLifeLine) > kTextShare &&
           whiteShare(picture, kPowerLine) > kTextShare &&
           whiteShare(picture, kScoreLine) > kTextShare;
}

bool showsRadarAt(const Picture& picture, float fx, float fy)
{
    return whiteOutline(picture, radarBox(fx, fy));
}

bool radarShipAt(const Picture& picture, float* fx, float* fy)
{
    const PixelArea box = picture.pixelsOf(radarBox(1.0f, 1.0f));
    // Inside the outline's columns; the rows of the outline itself are the
    // ones white nearly all the way across. Enemies are pink dots.
    const int x0 = box.x0 + 3, x1 = box.x1 - 3;
    long sumX = 0, sumY = 0, dots = 0;
    for (int y = box.y0 - 2; y < box.y1 + 2; ++y) {
        std::vector<int> whites;
        for (int x = x0; x < x1; ++x) {
            const Rgb c = picture.at(x, y);
            if (c.r > 180 && c.g > 180 && c.b > 180)
                whites.push_back(x);
        }
        if (static_cast<int>(whites.size()) * 2 > x1 - x0)
            continue;
        for (int x : whites) {
            sumX += x;
            sumY += y;
            ++dots;
        }
    }
    if (dots == 0)
        return false;
    *fx = static_cast<float>((static_cast<double>(sumX) / dots - box.x0) / (box.x1 - box.x0));
    *fy = static_cast<float>((box.y1 - static_cast<double>(sumY) / dots) / (box.y1 - box.y0));
    return true;
}

bool showsRound(const Picture& picture)
{
    return showsHud(picture) && showsRadarAt(picture);
}

bool showsDebugLines(const Picture& picture)
{
    return whiteShare(picture, kDebugLines) > kTextShare;
}

}  // namespace screen
}  // namespace vtest

#ifndef VEXMOOR_TESTS_SUPPORT_GAMESCREEN_H
#define VEXMOOR_TESTS_SUPPORT_GAMESCREEN_H

// Where the game draws what a player looks for, in view units, and the checks
// the end-to-end tests make of a screenshot: the title picture, the prompt,
// the HUD's three lines, the radar's outline, the debug lines. Each area is a
// little larger than what is drawn in it; each check asks for a share of
// pixels well above what the backdrop gives there.

#include "tests/support/Picture.h"

namespace vtest {
namespace screen {

// The title picture: 2.6 x 2 units in the middle of the view.
extern const ViewArea kTitlePicture;
// "Press Space To Start", from (-0.8, -0.7) right and down.
extern const ViewArea kPrompt;
// "Life : %i", "Power : %i" and "Score : %i".
extern const ViewArea kLifeLine;
extern const ViewArea kPowerLine;
extern const ViewArea kScoreLine;
// The four debug lines shown while I is held.
extern const ViewArea kDebugLines;
// Everything between the HUD's top and bottom lines.
extern const ViewArea kPlayfield;

// The radar's box with the numeric pad's placement (fx, fy): 0 is left or
// bottom, 1 right or top. A round starts with it at (1, 1), top right.
ViewArea radarBox(float fx, float fy);

// Most of the title picture's area is lit (it is faded in).
bool showsTitle(const Picture& picture);
// Each of the HUD's three lines holds white text.
bool showsHud(const Picture& picture);
// The radar's white outline at (fx, fy).
bool showsRadarAt(const Picture& picture, float fx = 1.0f, float fy = 1.0f);
// Where the radar in its first place shows the ship: its white dot, as
// fractions of the box (0 left or bottom, 1 right or top). False if there
// is no dot.
bool radarShipAt(const Picture& picture, float* fx, float* fy);
// A round on screen: the HUD and the radar in its first place.
bool showsRound(const Picture& picture);
// The debug lines hold white text.
bool showsDebugLines(const Picture& picture);

}  // namespace screen
}  // namespace vtest

#endif

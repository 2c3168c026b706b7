#ifndef VEXMOOR_TOOLS_ART_SHEETS_H
#define VEXMOOR_TOOLS_ART_SHEETS_H

// The ten sprite sheets: 256 x 256 pictures of 8 x 8 tiles of 32 x 32, magenta
// where transparent. Sprites drawn with ordinary blending sit on magenta with
// a hard edge; sprites drawn additively (glows, blaster bolt, trail) sit on
// black, which adds nothing, so they blend softly.

#include <string>

#include "tools/art/Canvas.h"

namespace art {

// The player's ship in the design units of one tile (32 x 32, y down), facing
// right; the title picture draws it large through the canvas's view.
void paintShip(Canvas& c);

// Writes every sheet under gameDir at the paths the game opens.
bool writeSheets(const std::string& gameDir);

}  // namespace art

#endif

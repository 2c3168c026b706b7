#ifndef VEXMOOR_TOOLS_ART_CONTACTSHEET_H
#define VEXMOOR_TOOLS_ART_CONTACTSHEET_H

// One picture for judging the art at a glance: every sheet's frames enlarged
// on a neutral grey, the backdrops, the title, the asteroid, the HUD font, and
// a mock frame at the game's own scale (1024x768) with sprites drawn the way
// the game draws them (masked sprites blended, glows added).

#include <string>

namespace art {

// Reads the generated files from gameDir; writes a 24-bit BMP to outPath.
bool writeContactSheet(const std::string& gameDir, const std::string& outPath);

}  // namespace art

#endif

#ifndef VEXMOOR_TOOLS_ART_FONT_H
#define VEXMOOR_TOOLS_ART_FONT_H

// The HUD font: a bold arcade face designed on a 5 x 9 grid, smoothed to
// 20 x 36 pixels, stored as a monochrome Allegro FONT of printable ASCII in
// "resource/res.dat". Start-up converts it to an AllegroGL font at scale 600,
// where one glyph pixel is 1/600 of a view unit: the 40-pixel line is 0.067
// units, about 26 screen pixels at 1024x768.

#include <string>

namespace art {

bool writeFont(const std::string& gameDir);

}  // namespace art

#endif

#ifndef VEXMOOR_TOOLS_ART_PICTURES_H
#define VEXMOOR_TOOLS_ART_PICTURES_H

// The single pictures: the asteroid (drawn additively, so on black), the four
// backdrops that the level cross-fades through (each stretched over the whole
// 8.33 x 2 world, so 2048 x 512, about square world pixels) and the title
// picture (stretched over 2.6 x 2 view units, so drawn in those units on a
// 1024 x 1024 picture). None of them holds the mask colour.

#include <string>

namespace art {

bool writePictures(const std::string& gameDir);

}  // namespace art

#endif

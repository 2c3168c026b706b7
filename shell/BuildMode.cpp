/*
 * Fixes the graphics driver, width and height this build asks for, from macros each build must
 * define or compilation stops.
 */
#include "shell/BuildMode.h"

#include <allegro.h>
#include <alleggl.h>

#if !defined(VEXMOOR_GFX_DRIVER) || !defined(VEXMOOR_GFX_WIDTH) || !defined(VEXMOOR_GFX_HEIGHT)
#error "Each game build defines VEXMOOR_GFX_DRIVER, VEXMOOR_GFX_WIDTH and VEXMOOR_GFX_HEIGHT"
#endif

extern const BuildMode g_buildMode = {VEXMOOR_GFX_DRIVER, VEXMOOR_GFX_WIDTH, VEXMOOR_GFX_HEIGHT};

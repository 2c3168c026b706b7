#ifndef VEXMOOR_SHELL_BUILDMODE_H
#define VEXMOOR_SHELL_BUILDMODE_H

// The graphics mode this executable asks for. Each of the four builds compiles
// shell/BuildMode.cpp with its own driver and size; nothing else in the game
// depends on the resolution.
struct BuildMode {
    int driver;
    int width;
    int height;
};

extern const BuildMode g_buildMode;

#endif

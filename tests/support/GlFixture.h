#ifndef VEXMOOR_TESTS_SUPPORT_GLFIXTURE_H
#define VEXMOOR_TESTS_SUPPORT_GLFIXTURE_H

// A real OpenGL context for drawing tests: one 1024x768 AllegroGL window per
// test process (under Xvfb), the game's view transform, and pixels read back
// from the back buffer.

#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>

#include <string>
#include <vector>

namespace vtest {

struct Rgba {
    int r, g, b, a;
};

// Allegro's system driver cannot start without an X display. Whether one is
// named at all (DISPLAY set), and a connection to the one named, tried for a
// few seconds and then kept until the process ends; the failure says why
// none was made.
bool displayNamed();
::testing::AssertionResult connectToDisplay();

// Whether two colours match within `tolerance` per channel (alpha ignored).
bool near(Rgba actual, Rgba expected, int tolerance = 8);
std::string describe(Rgba c);

class GlTest : public ::testing::Test {
public:
    static const int kWidth = 1024;
    static const int kHeight = 768;

    // The whole back buffer of the kWidth x kHeight window: RGBA, four bytes
    // a pixel, the bottom row first.
    static std::vector<unsigned char> backBuffer();

protected:
    // Opens the window once per process; fails the suite if no context.
    static void SetUpTestSuite();
    // The same with a window of another size, for a suite that reads no
    // pixels back and draws many frames: every frame shown is copied whole to
    // the X server, which all the drawing tests share. A process keeps the
    // first window it opens, so such a suite runs in a process of its own
    // (as CTest runs every test).
    static void openWindow(int width, int height);
    // Clears the back buffer to black and puts back the view transform
    // (identity scaled by 0.75 in x), with blending, texturing and the alpha
    // test off and the texture environment GL_MODULATE.
    void SetUp() override;
    // Clears the back buffer to a mid grey, (64, 64, 64), for tests that must
    // tell a black or dimmed drawing from the screen behind it.
    static void clearToGrey();

    // Window pixel (0, 0 = bottom left), read from the back buffer.
    static Rgba pixel(int px, int py);
    // The pixel under a point given in view units (x -4/3..4/3, y -1..1).
    static Rgba pixelAtView(float vx, float vy);
    static int viewToPixelX(float vx);
    static int viewToPixelY(float vy);

    // A piece of OpenGL state that draws leave for the next: glGetIntegerv of
    // `name`, and the texture environment mode.
    static GLint integerState(GLenum name);
    static GLint textureEnvMode();

    // Writes a 32-bit BMP of w x h filled by `paint(bitmap)`; returns its path.
    static std::string writeBitmap(const std::string& name, int w, int h, void (*paint)(BITMAP*));
    // Where writeBitmap writes: one directory for the tests of the process,
    // removed at its end (tests/support/TestSupport.h).
    static std::string scratchDir();
};

// For suites that draw thousands of frames and read no pixel back: a small
// window of the process's own, drawn by Mesa without its threads. In so small
// a window they get nothing worth sharing, only the hand-over, which costs
// more than the drawing; and every frame shown is copied to the X server that
// all the drawing tests share.
class SmallWindowGlTest : public GlTest {
protected:
    static void SetUpTestSuite();
};

}  // namespace vtest

#endif

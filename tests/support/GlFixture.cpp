/*
 * Sets up one AllegroGL window per test process and reads its pixels back for drawing tests.
 * SetUpTestSuite calls openWindow, which checks DISPLAY and holds an X connection before
 * allegro_init, then sets a 32-bit double-buffered windowed mode. g_windowOpen records that this
 * succeeded, and any later suite must ask for the same size. SetUp resets the GL state each test
 * starts from. The pixel readers call glFinish and then read the back buffer, so they see what has
 * been drawn but not yet swapped. View coordinates map to pixels through the same 0.75 x-scale
 * that SetUp puts on the model-view matrix.
 */
#include "tests/support/GlFixture.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "tests/support/TestSupport.h"

#include <X11/Xlib.h>

namespace vtest {

bool displayNamed()
{
    const char* name = getenv("DISPLAY");
    // A DISPLAY that is set but empty counts as not named.
    return name != NULL && *name != '\0';
}

::testing::AssertionResult connectToDisplay()
{
    // An X server started without -noreset starts over whenever its last
    // client leaves, and refuses connections while it does (EAGAIN): tests
    // starting beside each other can meet it then. So a refusal is tried
    // again for a while before it counts, and the connection made is kept
    // for the rest of the process, so that the server cannot start over
    // between this one and Allegro's.
    static Display* held = NULL;
    // The first successful connection is kept, so later calls succeed at once.
    if (held != NULL)
        return ::testing::AssertionSuccess();
    const auto patience = std::chrono::seconds(10);
    const auto start = std::chrono::steady_clock::now();
    int tries = 0, reason = 0;
    do {
        ++tries;
        // errno is cleared before each try so that the reason reported belongs to the last try;
        // XOpenDisplay may leave it unset.
        errno = 0;
        held = XOpenDisplay(NULL);
        if (held != NULL)
            return ::testing::AssertionSuccess();
        reason = errno;
        // Tries are 100 ms apart, so 10 s allows about 100 of them.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() - start < patience);
    const char* name = getenv("DISPLAY");
    return ::testing::AssertionFailure()
           << "cannot open the X display \"" << (name ? name : "") << "\": " << tries
           << " tries in " << patience.count()
           << " s, the last one: " << (reason != 0 ? strerror(reason) : "no reason given");
}

bool near(Rgba actual, Rgba expected, int tolerance)
{
    // The alpha channel is ignored. With tolerance 8, (70, 60, 64) is near (64, 64, 64), because
    // every channel is within 8.
    return std::abs(actual.r - expected.r) <= tolerance &&
           std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

std::string describe(Rgba c)
{
    char text[64];
    snprintf(text, sizeof text, "(%d, %d, %d, %d)", c.r, c.g, c.b, c.a);
    return text;
}

namespace {
bool g_windowOpen = false;
}

void GlTest::SetUpTestSuite()
{
    openWindow(kWidth, kHeight);
}

void SmallWindowGlTest::SetUpTestSuite()
{
    // The final 0 keeps any value the environment already has; it must be set before openWindow
    // creates the context.
    setenv("LP_NUM_THREADS", "0", 0);
    openWindow(128, 96);
}

void GlTest::openWindow(int width, int height)
{
    // SCREEN_W and SCREEN_H hold Allegro's current mode, so a later suite asking for another size
    // fails instead of drawing into the wrong window.
    if (g_windowOpen) {
        ASSERT_EQ(width, SCREEN_W) << "this process already has a window of another size";
        ASSERT_EQ(height, SCREEN_H) << "this process already has a window of another size";
        return;
    }
    ASSERT_TRUE(displayNamed()) << "allegro_init needs an X display (run under xvfb-run)";
    ASSERT_TRUE(connectToDisplay());
    // Each ASSERT returns on failure and leaves g_windowOpen false, so SetUp then fails every test
    // with "no OpenGL context".
    ASSERT_EQ(0, allegro_init()) << allegro_error;
    ASSERT_EQ(0, install_allegro_gl());
    allegro_gl_set(AGL_COLOR_DEPTH, 32);
    allegro_gl_set(AGL_DOUBLEBUFFER, 1);
    allegro_gl_set(AGL_SUGGEST, AGL_COLOR_DEPTH | AGL_DOUBLEBUFFER);
    ASSERT_EQ(0, set_gfx_mode(GFX_OPENGL_WINDOWED, width, height, 0, 0)) << allegro_error;
    g_windowOpen = true;
}

void GlTest::clearToGrey()
{
    glClearColor(0.25f, 0.25f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlTest::SetUp()
{
    ASSERT_TRUE(g_windowOpen) << "no OpenGL context";
    clearMessages();
    releaseAllKeys();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Scaling x by 0.75 maps the view's x range of -4/3..4/3 onto clip -1..1, keeping 4:3 units
    // square.
    glScalef(0.75f, 1.0f, 1.0f);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(1, 1, 1, 1);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

std::vector<unsigned char> GlTest::backBuffer()
{
    // The buffer is 1024 * 768 * 4 = 3,145,728 bytes. A pack alignment of 1 keeps the rows tightly
    // packed.
    std::vector<unsigned char> rgba(kWidth * kHeight * 4);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

Rgba GlTest::pixel(int px, int py)
{
    unsigned char rgba[4] = {0, 0, 0, 0};
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(px, py, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    Rgba c = {rgba[0], rgba[1], rgba[2], rgba[3]};
    return c;
}

int GlTest::viewToPixelX(float vx)
{
    // For example, vx 0 gives 512, and vx 4/3 gives 1024, one past the last column; pixelAtView
    // clamps the result.
    return static_cast<int>(std::floor((vx * 0.75f + 1.0f) * 0.5f * kWidth));
}

int GlTest::viewToPixelY(float vy)
{
    return static_cast<int>(std::floor((vy + 1.0f) * 0.5f * kHeight));
}

Rgba GlTest::pixelAtView(float vx, float vy)
{
    int px = viewToPixelX(vx);
    int py = viewToPixelY(vy);
    // View edges land one past the buffer, so vy 1 gives 768 and is clamped to 767.
    if (px >= kWidth)
        px = kWidth - 1;
    if (py >= kHeight)
        py = kHeight - 1;
    if (px < 0)
        px = 0;
    if (py < 0)
        py = 0;
    return pixel(px, py);
}

GLint GlTest::integerState(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

GLint GlTest::textureEnvMode()
{
    GLint value = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
    return value;
}

std::string GlTest::scratchDir()
{
    // Made on the first call and shared by every later call in the process.
    static std::string dir = makeSharedScratchDir("vexmoor-gl");
    return dir;
}

std::string GlTest::writeBitmap(const std::string& name, int w, int h, void (*paint)(BITMAP*))
{
    // Cleared to black so that paint draws only what it needs; save_bitmap picks the file format
    // from the name's extension.
    BITMAP* bmp = create_bitmap_ex(32, w, h);
    clear_to_color(bmp, makecol32(0, 0, 0));
    paint(bmp);
    std::string path = scratchDir() + "/" + name;
    save_bitmap(path.c_str(), bmp, NULL);
    destroy_bitmap(bmp);
    return path;
}

}  // namespace vtest

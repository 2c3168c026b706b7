#include "shell/Startup.h"

#include <cstdio>
#include <cstdlib>

#include <alleggl.h>
#include <aldumb.h>

#include "shell/BuildMode.h"
#include "shell/DatafileCheck.h"
#include "shell/QuitRequest.h"

std::atomic<int> g_ticks(0);
std::atomic<int> g_frameCount(0);
std::atomic<int> g_fps(0);

DATAFILE* g_resources = NULL;
FONT* g_debugFont = NULL;
FONT* g_hudFont = NULL;

bool g_tickTimerInstalled = false;

void onTimerTick()
{
    g_ticks.fetch_add(1);
}
END_OF_FUNCTION(onTimerTick)

void onTimerSecond()
{
    g_fps.store(g_frameCount.load());
    g_frameCount.store(0);
}
END_OF_FUNCTION(onTimerSecond)

void loadFonts()
{
    // A file cut short or overwritten is checked before Allegro reads it,
    // whose reader would trust its sizes, and is reported as a missing one.
    const char* const datafile = "./resource/res.dat";
    g_resources = datafileHoldsAFont(datafile) ? load_datafile(datafile) : NULL;
    if (g_resources == NULL)
        allegro_message("Error Loading Datafile: res.dat");

    allegro_gl_set_texture_format(GL_ALPHA8);
    g_debugFont = allegro_gl_convert_allegro_font(font, AGL_FONT_TYPE_TEXTURED, 300.0);
    allegro_gl_set_texture_format(-1);
    if (g_debugFont == NULL)
        allegro_message("Font creation error!");

    // No datafile means no first object to convert: the HUD font stays NULL
    // and every text drawn with it is skipped.
    if (g_resources != NULL) {
        g_hudFont = allegro_gl_convert_allegro_font_ex(static_cast<FONT*>(g_resources[0].dat),
                                                       AGL_FONT_TYPE_TEXTURED, 600.0, GL_ALPHA8);
        if (g_hudFont == NULL)
            allegro_message("Vorn Font creation error!");
    }
}

int initGame()
{
    // The quit signals wait until start-up is done, and are never taken by
    // the threads it starts. The exit that a signal asks for ends by that
    // signal once Allegro's clean-up, registered next, has run.
    holdQuitSignals();
    atexit(&endAsSignalled);
    if (allegro_init() != 0) {
        // No system driver: here the X one, which fails only when it cannot
        // open the display. Nothing that follows can work without it (the
        // timer would crash), and Allegro's message box needs the display
        // too, so the reason goes to standard error. Allegro leaves its
        // error text empty for this failure.
        fprintf(stderr, "Cannot install Allegro: %s\n",
                allegro_error[0] != '\0' ? allegro_error : "no display could be opened");
        exit(1);
    }
    catchQuitRequests();
    atexit(&dumb_exit);
    dumb_register_stdfiles();

    if (install_timer() < 0)
        allegro_message("Cannot install Timer");
    if (install_keyboard() < 0)
        allegro_message("Cannot install Keyboard");
    if (install_allegro_gl() < 0)
        allegro_message("Cannot install AllegGL");
    if (install_mouse() < 0)
        allegro_message("Cannot install Mouse");
    install_sound(DIGI_AUTODETECT, MIDI_NONE, NULL);
    allegro_gl_set(AGL_COLOR_DEPTH, 32);

    if (set_gfx_mode(g_buildMode.driver, g_buildMode.width, g_buildMode.height, 0, 0) < 0) {
        // Without a screen mode there is no OpenGL context, and every GL call
        // that follows would crash; stop here in an orderly way instead.
        allegro_message("Error setting OpenGL GFX mode");
        exit(1);
    }
    glClearColor(0, 0, 0, 0);

    loadFonts();

    LOCK_VARIABLE(g_ticks);
    LOCK_VARIABLE(g_frameCount);
    LOCK_VARIABLE(g_fps);
    LOCK_FUNCTION(onTimerTick);
    LOCK_FUNCTION(onTimerSecond);
    g_tickTimerInstalled = install_int_ex(onTimerTick, BPS_TO_TIMER(120)) == 0;
    install_int_ex(onTimerSecond, SECS_TO_TIMER(1));

    glLoadIdentity();
    glClearColor(0, 0, 0, 0);
    glScalef(0.75f, 1.0f, 1.0f);
    releaseQuitSignals();
    return 1;
}

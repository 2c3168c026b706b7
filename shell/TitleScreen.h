#ifndef VEXMOOR_SHELL_TITLESCREEN_H
#define VEXMOOR_SHELL_TITLESCREEN_H

#include "engine/OutlinedText.h"
#include "engine/SpriteBank.h"

struct FONT;
struct AL_DUH_PLAYER;

// Between rounds: the title picture fades in from black while the last
// round's music fades out, the prompt pulses until Space is down, the picture
// fades out and that music is stopped for good. Each iteration draws one
// frame and flips, so the pace is the display's, not the game tick's.
class TitleScreen {
public:
    SpriteBank sprites;  // the title picture in slot 0
    OutlinedText text;   // prints the prompt

    // The calls that show a frame and drive the old music: AllegroGL's flip
    // and DUMB's player calls, which do nothing for a NULL player. Tests point
    // them elsewhere to count and look at each frame and to watch the music.
    typedef void (*FlipFunction)();
    typedef void (*SetVolumeFunction)(AL_DUH_PLAYER* player, float volume);
    typedef int (*PollFunction)(AL_DUH_PLAYER* player);
    typedef void (*StopFunction)(AL_DUH_PLAYER* player);
    static FlipFunction flipBuffers;
    static SetVolumeFunction setMusicVolume;
    static PollFunction pollMusic;
    static StopFunction stopMusic;

    // Loads "title/title.bmp" into slot 0; a missing picture is reported by
    // the bank and the backdrop is then a plain quad in its colour.
    TitleScreen();
    ~TitleScreen();

    // The title picture over the view in colour (a, a, a, a), with the alpha
    // blend function and the modulating texture environment. Blending itself
    // is left as it is.
    void drawBackdrop(float a);
    // The whole title sequence. `music` (NULL before the first round) is
    // faded, and stopped and freed before this returns. A quit asked for
    // (shell/QuitRequest.h) cuts the sequence short after the frame it came
    // in; the music is stopped all the same.
    void run(FONT* promptFont, AL_DUH_PLAYER* music);

private:
    TitleScreen(const TitleScreen&);
    TitleScreen& operator=(const TitleScreen&);
};

#endif

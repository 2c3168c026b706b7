#include "shell/TitleScreen.h"

#include <allegro.h>
#include <alleggl.h>
#include <aldumb.h>

#include "shell/QuitRequest.h"

namespace {

// One fade step per frame: 101 frames each way.
const double kFadeStep = 0.01;
// The prompt's grey level changes by this much per frame.
const int kGreyStep = 10;

}  // namespace

TitleScreen::FlipFunction TitleScreen::flipBuffers = allegro_gl_flip;
TitleScreen::SetVolumeFunction TitleScreen::setMusicVolume = al_duh_set_volume;
TitleScreen::PollFunction TitleScreen::pollMusic = al_poll_duh;
TitleScreen::StopFunction TitleScreen::stopMusic = al_stop_duh;

TitleScreen::TitleScreen()
{
    // Relative to the working directory, like every other asset path.
    sprites.add("title/title.bmp");
}

TitleScreen::~TitleScreen() {}

void TitleScreen::drawBackdrop(float a)
{
    glBindTexture(GL_TEXTURE_2D, sprites.textures[0].texture);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The first world frame after the title inherits this environment.
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_ALPHA_TEST);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, (GLfloat)GL_CLAMP_TO_EDGE);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, (GLfloat)GL_CLAMP_TO_EDGE);
    glColor4f(a, a, a, a);

    // 2.6 x 2 units: a thin strip of the view stays uncovered left and right.
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, 0.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-1.3f, -1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(1.3f, -1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(1.3f, 1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-1.3f, 1.0f);
    glEnd();
    glPopMatrix();
}

void TitleScreen::run(FONT* promptFont, AL_DUH_PLAYER* music)
{
    glClear(GL_COLOR_BUFFER_BIT);

    // Escape is not read here, but a quit asked for (a signal or the close
    // button) ends each of the three loops after its frame and skips the
    // ones after it: the old music is still stopped below.

    // Fade in while the old music fades out. Stored in single precision, the
    // hundredth sum stays just below 1, so this is 101 frames and the last
    // volume is near silence.
    float a = 0.0f;
    do {
        drawBackdrop(a);
        flipBuffers();
        setMusicVolume(music, (float)(1.0 - a));
        pollMusic(music);
        a = (float)(a + kFadeStep);
    } while (a < 1.0f && !quitRequested());

    // Space already down (it is also a fire key) skips the prompt.
    if (!key[KEY_SPACE] && !quitRequested()) {
        // Grey 0 up to 255 and back down to 0 by tens: 52 frames a period.
        int grey = 0;
        int step = kGreyStep;
        do {
            drawBackdrop(1.0f);
            text.print(promptFont, -0.8f, -0.7f, makecol(grey, grey, grey), "Press Space To Start");
            flipBuffers();
            pollMusic(music);
            grey = grey + step;
            if (grey > 255) {
                grey = 255;
                step = -kGreyStep;
            } else if (grey < 0) {
                grey = 0;
                step = kGreyStep;
            }
        } while (!key[KEY_SPACE] && !quitRequested());
    }

    // Fade out; the music stays at its last, near-silent volume. 101 frames.
    if (!quitRequested()) {
        a = 1.0f;
        do {
            drawBackdrop(a);
            flipBuffers();
            pollMusic(music);
            a = (float)(a - kFadeStep);
        } while (a > 0.0f && !quitRequested());
    }

    stopMusic(music);
}

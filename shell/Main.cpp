#include <allegro.h>
#include <alleggl.h>

#include "shell/RoundLoop.h"
#include "shell/Startup.h"

int main()
{
    initGame();
    for (;;) {
        waitForTicks();
        glClear(GL_COLOR_BUFFER_BIT);
        allegro_gl_flip();
        g_frameCount.fetch_add(1);
        if (key[KEY_ESC])
            break;
    }
    return 0;
}
END_OF_MAIN()

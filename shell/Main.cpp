#include <allegro.h>

#include "shell/Game.h"
#include "shell/RoundLoop.h"
#include "shell/Startup.h"

int main()
{
    initGame();
    {
        // Built after start-up, destroyed in reverse order before returning.
        Game game;
        playGame(game);
    }
    return 0;
}
END_OF_MAIN()

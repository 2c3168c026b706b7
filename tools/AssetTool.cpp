// vexmoor-assets: generates every file the game reads (sprite sheets,
// pictures, the HUD font datafile, the sound effects and the music) into a
// game directory, byte-identical on every run.
//
//   vexmoor-assets GAME_DIR
//   vexmoor-assets --contact-sheet GAME_DIR OUT.bmp   (after a generation run)

#include <allegro.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/art/ContactSheet.h"
#include "tools/art/Font.h"
#include "tools/art/Pictures.h"
#include "tools/art/Sheets.h"
#include "tools/audio/Audio.h"

namespace {

bool step(const char* what, bool ok)
{
    if (!ok)
        std::fprintf(stderr, "vexmoor-assets: could not write %s\n", what);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool contactSheet = argc == 4 && std::string(argv[1]) == "--contact-sheet";
    if (argc != 2 && !contactSheet) {
        std::fprintf(stderr, "usage: %s GAME_DIR\n       %s --contact-sheet GAME_DIR OUT.bmp\n",
                     argv[0], argv[0]);
        return 2;
    }
    // Bitmaps and datafiles only: no display, keyboard or sound is needed.
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "vexmoor-assets: cannot start Allegro\n");
        return 1;
    }
    if (contactSheet)
        return step(argv[3], art::writeContactSheet(argv[2], argv[3])) ? 0 : 1;

    const std::string dir = argv[1];
    for (const char* sub : {"Ships", "Particles", "Projectiles", "pickups", "enemies", "Asteroids",
                            "Background", "title", "resource", "sfx", "Music"}) {
        std::error_code error;
        std::filesystem::create_directories(dir + "/" + sub, error);
        if (error) {
            std::fprintf(stderr, "vexmoor-assets: cannot create %s/%s: %s\n", dir.c_str(), sub,
                         error.message().c_str());
            return 1;
        }
    }
    // Every part runs even when an earlier one failed, so one run reports all.
    bool ok = step("the sprite sheets", art::writeSheets(dir));
    ok &= step("the pictures", art::writePictures(dir));
    ok &= step("the HUD font", art::writeFont(dir));
    ok &= step("the sound effects", writeSoundEffects(dir));
    ok &= step("the music", writeMusic(dir));
    return ok ? 0 : 1;
}
END_OF_MAIN()

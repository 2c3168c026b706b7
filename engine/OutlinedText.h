#ifndef VEXMOOR_ENGINE_OUTLINEDTEXT_H
#define VEXMOOR_ENGINE_OUTLINEDTEXT_H

struct FONT;

// Prints a line of text with an AllegroGL font and a thin black outline, so
// the HUD and the title prompt stay readable over any background.
class OutlinedText {
public:
    OutlinedText();
    ~OutlinedText();

    // Formats like uvszprintf into a 512-byte buffer (longer text is cut to 511
    // characters), prints four black copies shifted by 0.004 diagonally, then
    // the text in `colour` (a makecol colour) on top. Returns the result of the
    // last allegro_gl_printf; 0 for a NULL or non-AllegroGL font.
    int print(FONT* textFont, float x, float y, int colour, const char* format, ...)
        __attribute__((format(printf, 6, 7)));
};

#endif

#include "engine/OutlinedText.h"

#include <allegro.h>
#include <alleggl.h>

#include <stdarg.h>
#include <stddef.h>

namespace {

const double kOutline = 0.004;  // screen units

}  // namespace

OutlinedText::OutlinedText() {}

OutlinedText::~OutlinedText() {}

int OutlinedText::print(FONT* textFont, float x, float y, int colour, const char* format, ...)
{
    // uvszprintf never writes past the buffer: longer text is cut to fit.
    char text[512];
    va_list args;
    va_start(args, format);
    uvszprintf(text, sizeof(text), format, args);
    va_end(args);

    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // The finished text must print literally. allegro_gl_printf formats what
    // it is given and then hands the result to allegro_gl_printf_ex as a
    // format once more, so a bare "%s" is not enough: a per-cent sign would be
    // expanded by the second pass (and "%s" or "%d" in the text would read
    // arguments that are not there). Doubling every per-cent sign and passing
    // the result through "%s" leaves exactly the text after both passes. '%'
    // is a single byte in UTF-8 and never part of a longer character, so it
    // can be doubled byte by byte; 511 characters double to at most 1022,
    // which fits AllegroGL's own 1024-byte buffer.
    char literal[2 * sizeof(text)];
    size_t out = 0;
    for (const char* in = text; *in != '\0'; ++in) {
        literal[out++] = *in;
        if (*in == '%')
            literal[out++] = '%';
    }
    literal[out] = '\0';

    allegro_gl_printf(textFont, (float)(x - kOutline), (float)(y - kOutline), 0, makecol(0, 0, 0),
                      "%s", literal);
    allegro_gl_printf(textFont, (float)(x + kOutline), (float)(y - kOutline), 0, makecol(0, 0, 0),
                      "%s", literal);
    allegro_gl_printf(textFont, (float)(x - kOutline), (float)(y + kOutline), 0, makecol(0, 0, 0),
                      "%s", literal);
    allegro_gl_printf(textFont, (float)(x + kOutline), (float)(y + kOutline), 0, makecol(0, 0, 0),
                      "%s", literal);
    return allegro_gl_printf(textFont, x, y, 0, colour, "%s", literal);
}

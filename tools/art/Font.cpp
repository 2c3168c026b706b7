/*
 * Builds the HUD font from hand-drawn 5 x 9 character patterns and writes it as a datafile holding
 * one object. glyph() parses a pattern, trims its blank columns, enlarges it fourfold with two
 * Scale2x passes and thickens its upright strokes. writeFont() calls glyph() for each code from 32
 * to 126 in order and packs every result into a bitmap FONT body. It then wraps that body in a
 * datafile header naming it HUD_FONT. Every multi-byte number goes out most significant byte
 * first, through put16 and put32.
 */
#include "tools/art/Font.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace art {

namespace {

// Rows of five cells, top to bottom, '#' inked; rows 0-6 stand on the
// baseline, rows 7-8 hold descenders; rows left out are blank.
const char* const kGlyphs[95] = {
    "",                                                       // space
    "..#.. ..#.. ..#.. ..#.. ..#.. ..... ..#..",              // !
    ".#.#. .#.#.",                                            // "
    ".#.#. .#.#. ##### .#.#. ##### .#.#. .#.#.",              // #
    "..#.. .#### #.#.. .###. ..#.# ####. ..#..",              // $
    "##... ##..# ...#. ..#.. .#... #..## ...##",              // %
    ".##.. #..#. #.#.. .#... #.#.# #..#. .##.#",              // &
    "..#.. ..#..",                                            // '
    "...#. ..#.. .#... .#... .#... ..#.. ...#.",              // (
    ".#... ..#.. ...#. ...#. ...#. ..#.. .#...",              // )
    "..... ..#.. #.#.# .###. #.#.# ..#..",                    // *
    "..... ..#.. ..#.. ##### ..#.. ..#..",                    // +
    "..... ..... ..... ..... ..... ..#.. ..#.. .#...",        // ,
    "..... ..... ..... #####",                                // -
    "..... ..... ..... ..... ..... ..... ..#..",              // .
    "....# ....# ...#. ..#.. .#... #.... #....",              // /
    ".###. #...# #..## #.#.# ##..# #...# .###.",              // 0
    "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###.",              // 1
    ".###. #...# ....# ...#. ..#.. .#... #####",              // 2
    "##### ...#. ..#.. ...#. ....# #...# .###.",              // 3
    "...#. ..##. .#.#. #..#. ##### ...#. ...#.",              // 4
    "##### #.... ####. ....# ....# #...# .###.",              // 5
    "..##. .#... #.... ####. #...# #...# .###.",              // 6
    "##### ....# ...#. ..#.. .#... .#... .#...",              // 7
    ".###. #...# #...# .###. #...# #...# .###.",              // 8
    ".###. #...# #...# .#### ....# ...#. .##..",              // 9
    "..... ..... ..#.. ..... ..... ..#..",                    // :
    "..... ..... ..#.. ..... ..... ..#.. ..#.. .#...",        // ;
    "...#. ..#.. .#... #.... .#... ..#.. ...#.",              // <
    "..... ..... ##### ..... #####",                          // =
    ".#... ..#.. ...#. ....# ...#. ..#.. .#...",              // >
    ".###. #...# ....# ...#. ..#.. ..... ..#..",              // ?
    ".###. #...# #.### #.#.# #.### #.... .####",              // @
    ".###. #...# #...# ##### #...# #...# #...#",              // A
    "####. #...# #...# ####. #...# #...# ####.",              // B
    ".###. #...# #.... #.... #.... #...# .###.",              // C
    "###.. #..#. #...# #...# #...# #..#. ###..",              // D
    "##### #.... #.... ####. #.... #.... #####",              // E
    "##### #.... #.... ####. #.... #.... #....",              // F
    ".###. #...# #.... #.### #...# #...# .####",              // G
    "#...# #...# #...# ##### #...# #...# #...#",              // H
    ".###. ..#.. ..#.. ..#.. ..#.. ..#.. .###.",              // I
    "..### ...#. ...#. ...#. ...#. #..#. .##..",              // J
    "#...# #..#. #.#.. ##... #.#.. #..#. #...#",              // K
    "#.... #.... #.... #.... #.... #.... #####",              // L
    "#...# ##.## #.#.# #.#.# #...# #...# #...#",              // M
    "#...# #...# ##..# #.#.# #..## #...# #...#",              // N
    ".###. #...# #...# #...# #...# #...# .###.",              // O
    "####. #...# #...# ####. #.... #.... #....",              // P
    ".###. #...# #...# #...# #.#.# #..#. .##.#",              // Q
    "####. #...# #...# ####. #.#.. #..#. #...#",              // R
    ".#### #.... #.... .###. ....# ....# ####.",              // S
    "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#..",              // T
    "#...# #...# #...# #...# #...# #...# .###.",              // U
    "#...# #...# #...# #...# #...# .#.#. ..#..",              // V
    "#...# #...# #...# #.#.# #.#.# #.#.# .#.#.",              // W
    "#...# #...# .#.#. ..#.. .#.#. #...# #...#",              // X
    "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#..",              // Y
    "##### ....# ...#. ..#.. .#... #.... #####",              // Z
    ".###. .#... .#... .#... .#... .#... .###.",              // [
    "#.... #.... .#... ..#.. ...#. ....# ....#",              // backslash
    ".###. ...#. ...#. ...#. ...#. ...#. .###.",              // ]
    "..#.. .#.#. #...#",                                      // ^
    "..... ..... ..... ..... ..... ..... ..... #####",        // _
    ".#... ..#..",                                            // `
    "..... ..... .###. ....# .#### #...# .####",              // a
    "#.... #.... #.##. ##..# #...# #...# ####.",              // b
    "..... ..... .###. #.... #.... #...# .###.",              // c
    "....# ....# .##.# #..## #...# #...# .####",              // d
    "..... ..... .###. #...# ##### #.... .###.",              // e
    "..##. .#..# .#... ###.. .#... .#... .#...",              // f
    "..... ..... .#### #...# #...# #...# .#### ....# .###.",  // g
    "#.... #.... #.##. ##..# #...# #...# #...#",              // h
    "..#.. ..... .##.. ..#.. ..#.. ..#.. .###.",              // i
    "...#. ..... ..##. ...#. ...#. ...#. ...#. #..#. .##..",  // j
    "#.... #.... #..#. #.#.. ##... #.#.. #..#.",              // k
    ".##.. ..#.. ..#.. ..#.. ..#.. ..#.. .###.",              // l
    "..... ..... ##.#. #.#.# #.#.# #.#.# #.#.#",              // m
    "..... ..... #.##. ##..# #...# #...# #...#",              // n
    "..... ..... .###. #...# #...# #...# .###.",              // o
    "..... ..... ####. #...# #...# #...# ####. #.... #....",  // p
    "..... ..... .#### #...# #...# #...# .#### ....# ....#",  // q
    "..... ..... #.##. ##..# #.... #.... #....",              // r
    "..... ..... .#### #.... .###. ....# ####.",              // s
    ".#... .#... ###.. .#... .#... .#..# ..##.",              // t
    "..... ..... #...# #...# #...# #..## .##.#",              // u
    "..... ..... #...# #...# #...# .#.#. ..#..",              // v
    "..... ..... #...# #...# #.#.# #.#.# .#.#.",              // w
    "..... ..... #...# .#.#. ..#.. .#.#. #...#",              // x
    "..... ..... #...# #...# #...# #...# .#### ....# .###.",  // y
    "..... ..... ##### ...#. ..#.. .#... #####",              // z
    "...## ..#.. ..#.. .#... ..#.. ..#.. ...##",              // {
    "..#.. ..#.. ..#.. ..#.. ..#.. ..#.. ..#.. ..#.. ..#..",  // |
    "##... ..#.. ..#.. ...#. ..#.. ..#.. ##...",              // }
    "..... ..... .#... #.#.# ...#.",                          // ~
};

// Two Scale2x passes enlarge each cell by kScale, so a glyph is at most 20 pixels wide before
// thickening and 36 tall. kSpaceWidth is the width given to a glyph with no ink, which among these
// patterns is only the space.
const int kRows = 9, kCols = 5, kScale = 4, kPadTop = 2, kPadBottom = 2, kSpaceWidth = 16;
// The line height every glyph shares: 2 + 9 * 4 + 2 = 40 pixels.
const int kHeight = kPadTop + kRows * kScale + kPadBottom;

using Grid = std::vector<std::vector<bool>>;  // [row][column]

// One pass of Scale2x: doubles a two-colour picture and rounds its diagonals.
Grid scale2x(const Grid& g)
{
    // An empty grid gives width zero instead of reading g[0].
    const int h = static_cast<int>(g.size()), w = h ? static_cast<int>(g[0].size()) : 0;
    // Cells outside the grid count as blank, so edge pixels are rounded as if against empty space.
    auto at = [&](int y, int x) { return y >= 0 && y < h && x >= 0 && x < w && g[y][x]; };
    Grid out(2 * h, std::vector<bool>(2 * w, false));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // e is the centre cell; a, b, c and d are its neighbours above, right, left and below.
            bool e = at(y, x), a = at(y - 1, x), b = at(y, x + 1), c = at(y, x - 1),
                 d = at(y + 1, x);
            // Corners are rounded only where the neighbourhood is not uniform, with above
            // differing from below and left from right; otherwise all four output pixels copy e.
            bool diff = a != d && c != b;
            // Each output corner takes the colour of its two adjoining neighbours when they agree,
            // which fills the step of a diagonal: a blank centre with ink above and to the left
            // inks its top-left quarter.
            out[2 * y][2 * x] = diff && c == a ? c : e;
            out[2 * y][2 * x + 1] = diff && a == b ? b : e;
            out[2 * y + 1][2 * x] = diff && c == d ? c : e;
            out[2 * y + 1][2 * x + 1] = diff && d == b ? b : e;
        }
    return out;
}

// The glyph of character `ch` as the font stores it: kHeight rows, inked
// columns only (digits keep all five so numbers line up), a blank margin
// either side.
Grid glyph(int ch)
{
    // Indexed by offset from the space at code 32, so ch must lie in 32..126.
    std::istringstream rows(kGlyphs[ch - 32]);
    Grid cells(kRows, std::vector<bool>(kCols, false));
    std::string row;
    // Whitespace separates rows. A pattern with fewer than nine rows leaves the rest blank, and
    // characters past the fifth in a row are ignored.
    for (int r = 0; r < kRows && rows >> row; ++r)
        for (int c = 0; c < kCols && c < static_cast<int>(row.size()); ++c)
            cells[r][c] = row[c] == '#';
    // first and last bracket the inked columns; they stay at kCols and -1 when nothing is inked.
    int first = kCols, last = -1;
    for (int c = 0; c < kCols; ++c)
        for (int r = 0; r < kRows; ++r)
            if (cells[r][c]) {
                first = std::min(first, c);
                last = std::max(last, c);
            }
    // Digits keep all five columns, so the empty-glyph case below can never pick a digit.
    if (ch >= '0' && ch <= '9') {
        first = 0;
        last = kCols - 1;
    }
    // Only a pattern without ink gets here, and it becomes a blank 16 x 40 advance.
    if (last < 0)
        return Grid(kHeight, std::vector<bool>(kSpaceWidth, false));
    // Copies out only the inked columns; for I, columns 1-3 give a 3 x 9 grid.
    Grid used(kRows, std::vector<bool>(last - first + 1));
    for (int r = 0; r < kRows; ++r)
        for (int c = first; c <= last; ++c)
            used[r][c - first] = cells[r][c];
    // Each Scale2x pass doubles both sides, so a 3 x 9 grid becomes 12 x 36.
    Grid big = scale2x(scale2x(used));
    // Upright strokes are thickened by two pixels, which keeps the face bold
    // once the game shrinks it to about two thirds.
    Grid out(kHeight, std::vector<bool>(big[0].size() + 6, false));
    for (size_t r = 0; r < big.size(); ++r)
        for (size_t c = 0; c < big[r].size(); ++c)
            if (big[r][c])
                out[r + kPadTop][c + 2] = out[r + kPadTop][c + 3] = out[r + kPadTop][c + 4] = true;
    return out;
}

// Writes v as four bytes, most significant first.
void put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// Writes v as two bytes, most significant first.
void put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// Appends the first four characters of tag with no terminator; tag must hold at least four.
void putTag(std::vector<uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool writeFont(const std::string& dir)
{
    // The FONT object: a zero word (the current font format), one range of
    // monochrome glyphs from 32 to 126, then each glyph's width, height and
    // rows of bits, most significant bit leftmost, each row padded to bytes.
    std::vector<uint8_t> font;
    // The format word, then the number of glyph ranges.
    put16(font, 0);
    put16(font, 1);
    // A flag byte for the single range, followed by the range's first and last character codes.
    font.push_back(1);
    put32(font, 32);
    put32(font, 126);
    // Glyphs go in code order with no gaps, one for each character of the range.
    for (int ch = 32; ch <= 126; ++ch) {
        Grid g = glyph(ch);
        // stride is the number of bytes per row, rounded up: an 18-pixel glyph needs 3 bytes, so
        // its 40 rows take 120 bytes.
        const int w = static_cast<int>(g[0].size()), stride = (w + 7) / 8;
        put16(font, static_cast<uint16_t>(w));
        put16(font, static_cast<uint16_t>(kHeight));
        for (int r = 0; r < kHeight; ++r)
            for (int byte = 0; byte < stride; ++byte) {
                uint8_t bits = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    // Bits beyond w in the last byte of a row stay zero.
                    int x = byte * 8 + bit;
                    if (x < w && g[r][x])
                        bits |= static_cast<uint8_t>(0x80 >> bit);
                }
                font.push_back(bits);
            }
    }
    // The datafile: uncompressed packfile magic, datafile magic, one object
    // with a NAME property, then the object's type, packed and unpacked sizes.
    const std::string name = "HUD_FONT";
    std::vector<uint8_t> file;
    // The tags are the literal four-byte markers of the format.
    putTag(file, "slh.");
    putTag(file, "ALL.");
    // The number of objects in the datafile.
    put32(file, 1);
    putTag(file, "prop");
    putTag(file, "NAME");
    // The property's length comes before its text, with no terminator.
    put32(file, static_cast<uint32_t>(name.size()));
    file.insert(file.end(), name.begin(), name.end());
    putTag(file, "FONT");
    // Packed and unpacked sizes are equal because the body is stored uncompressed.
    put32(file, static_cast<uint32_t>(font.size()));
    put32(file, static_cast<uint32_t>(font.size()));
    file.insert(file.end(), font.begin(), font.end());

    // The resource directory must already exist, since fopen does not create directories; a failed
    // open returns false with nothing written.
    const std::string path = dir + "/resource/res.dat";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    // fclose runs even after a short write, and both the write and the close must succeed for a
    // true result.
    bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace art

/*
 * Reads and writes binary PPM screenshots and measures areas of them given in view units. readPpm
 * fills a Picture from a P6 file's bytes, rows top first. pixelsOf turns a view area into a pixel
 * rectangle clamped to the picture, and litShare, whiteShare and meanBrightness count over that
 * rectangle. whiteOutline tests the four edges of a box for a white line. horizontalShift compares
 * the points of light of two pictures to find how far a band moved sideways. Unlike the GL
 * read-back, y grows downwards here: view y 1 is row 0.
 */
#include "tests/support/Picture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace vtest {

namespace {

// With y spanning -1..1, a 4:3 picture spans -4/3..4/3 across.
const double kViewHalfWidth = 4.0 / 3.0;

int brightness(const Rgb& c)
{
    // Integer mean of the three channels, 0..255.
    return (c.r + c.g + c.b) / 3;
}

bool white(const Rgb& c, int level)
{
    return c.r > level && c.g > level && c.b > level;
}

// The next header field of a PPM: a token after blanks and # comments.
bool nextToken(const std::string& bytes, std::size_t* at, std::string* token)
{
    std::size_t i = *at;
    for (;;) {
        while (i < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[i])))
            ++i;
        // A comment runs to the end of its line; the loop then skips blanks again, so several
        // comments in a row are passed over.
        if (i < bytes.size() && bytes[i] == '#') {
            while (i < bytes.size() && bytes[i] != '\n')
                ++i;
            continue;
        }
        break;
    }
    std::size_t start = i;
    while (i < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[i])))
        ++i;
    // Nothing is left to read; *at and *token are left unchanged.
    if (i == start)
        return false;
    *token = bytes.substr(start, i - start);
    *at = i;
    return true;
}

}  // namespace

Rgb Picture::at(int x, int y) const
{
    // Row-major, three bytes a pixel, with no bounds check: callers keep x and y inside the
    // picture.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return Rgb{rgb[i], rgb[i + 1], rgb[i + 2]};
}

int Picture::pixelX(float viewX) const
{
    // At width 1024, viewX -4/3 gives 0, 0 gives 512, and 4/3 gives 1024, one past the last
    // column.
    return static_cast<int>(std::floor((viewX + kViewHalfWidth) / (2.0 * kViewHalfWidth) * width));
}

int Picture::pixelY(float viewY) const
{
    // viewY 1 gives row 0 and -1 gives row height, so an area's top becomes y0 and its bottom y1.
    return static_cast<int>(std::floor((1.0 - viewY) / 2.0 * height));
}

PixelArea Picture::pixelsOf(const ViewArea& area) const
{
    PixelArea p{pixelX(area.left), pixelY(area.top), pixelX(area.right), pixelY(area.bottom)};
    // x1 is kept at or above x0, so an area that is reversed or wholly outside gives an empty
    // rectangle rather than negative extents.
    p.x0 = std::max(0, std::min(width, p.x0));
    p.x1 = std::max(p.x0, std::min(width, p.x1));
    p.y0 = std::max(0, std::min(height, p.y0));
    p.y1 = std::max(p.y0, std::min(height, p.y1));
    return p;
}

bool Picture::save(const std::string& path) const
{
    std::ofstream out(path.c_str(), std::ios::binary);
    // The header reads "P6\n1024 768\n255\n" followed by the raw bytes; false means opening or
    // writing failed.
    out << "P6\n" << width << " " << height << "\n255\n";
    out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    return static_cast<bool>(out);
}

bool readPpm(const std::string& bytes, Picture* picture)
{
    std::size_t at = 0;
    std::string magic, w, h, maxval;
    if (!nextToken(bytes, &at, &magic) || magic != "P6" || !nextToken(bytes, &at, &w) ||
        !nextToken(bytes, &at, &h) || !nextToken(bytes, &at, &maxval) || maxval != "255")
        return false;
    // One blank separates the header from the pixels.
    ++at;
    // atoi gives 0 for text that is not a number, and the check below rejects that.
    const int width = std::atoi(w.c_str());
    const int height = std::atoi(h.c_str());
    // At 1024x768 this is 2,359,296 bytes; any bytes after them are ignored.
    const std::size_t size = static_cast<std::size_t>(width) * height * 3;
    if (width <= 0 || height <= 0 || bytes.size() < at + size)
        return false;
    picture->width = width;
    picture->height = height;
    picture->rgb.assign(bytes.begin() + at, bytes.begin() + at + size);
    return true;
}

double litShare(const Picture& picture, const ViewArea& area, int level)
{
    const PixelArea p = picture.pixelsOf(area);
    if (p.count() == 0)
        return 0.0;
    int lit = 0;
    for (int y = p.y0; y < p.y1; ++y) {
        for (int x = p.x0; x < p.x1; ++x) {
            const Rgb c = picture.at(x, y);
            // Lit means any one channel is above level, so coloured pixels count; white needs all
            // three channels above level.
            if (std::max(c.r, std::max(c.g, c.b)) > level)
                ++lit;
        }
    }
    // For example, 512 lit pixels out of 1024 give 0.5.
    return static_cast<double>(lit) / p.count();
}

std::vector<int> whitePerRow(const Picture& picture, const ViewArea& area, int level)
{
    const PixelArea p = picture.pixelsOf(area);
    std::vector<int> rows;
    for (int y = p.y0; y < p.y1; ++y) {
        int n = 0;
        for (int x = p.x0; x < p.x1; ++x)
            n += white(picture.at(x, y), level) ? 1 : 0;
        rows.push_back(n);
    }
    return rows;
}

double whiteShare(const Picture& picture, const ViewArea& area, int level)
{
    const PixelArea p = picture.pixelsOf(area);
    if (p.count() == 0)
        return 0.0;
    int n = 0;
    // whitePerRow computes the same rectangle again through pixelsOf, so its row counts add up
    // over exactly p.count() pixels.
    for (int row : whitePerRow(picture, area, level))
        n += row;
    return static_cast<double>(n) / p.count();
}

double meanBrightness(const Picture& picture, const ViewArea& area)
{
    const PixelArea p = picture.pixelsOf(area);
    if (p.count() == 0)
        return 0.0;
    double sum = 0.0;
    for (int y = p.y0; y < p.y1; ++y)
        for (int x = p.x0; x < p.x1; ++x)
            sum += brightness(picture.at(x, y));
    return sum / p.count();
}

bool whiteOutline(const Picture& picture, const ViewArea& box, int reach)
{
    // The box is not clamped; edge pixels that fall outside the picture are skipped by the bounds
    // test and count as missing.
    const int left = picture.pixelX(box.left);
    const int right = picture.pixelX(box.right);
    const int top = picture.pixelY(box.top);
    const int bottom = picture.pixelY(box.bottom);
    const int level = 180;

    // Along one edge from (x, y), `length` steps of (dx, dy); across it by
    // (ax, ay). The corners are left out: the edges meet there.
    auto edgeHolds = [&](int x, int y, int dx, int dy, int ax, int ay, int length) {
        int found = 0, steps = 0;
        // Steps run from reach to length - reach, leaving the corners out. Looking ±reach pixels
        // across the edge accepts a line up to reach pixels off.
        for (int s = reach; s < length - reach; ++s, ++steps) {
            const int px = x + dx * s;
            const int py = y + dy * s;
            for (int a = -reach; a <= reach; ++a) {
                const int qx = px + ax * a;
                const int qy = py + ay * a;
                if (qx >= 0 && qy >= 0 && qx < picture.width && qy < picture.height &&
                    white(picture.at(qx, qy), level)) {
                    ++found;
                    break;
                }
            }
        }
        // At least 90% of steps must find white: 90 of 100, in integer arithmetic. A box too small
        // to give any step fails.
        return steps > 0 && found >= steps * 9 / 10;
    };
    // The top and bottom edges run rightwards from the left side; the left and right edges run
    // down from the top.
    return edgeHolds(left, top, 1, 0, 0, 1, right - left) &&
           edgeHolds(left, bottom, 1, 0, 0, 1, right - left) &&
           edgeHolds(left, top, 0, 1, 1, 0, bottom - top) &&
           edgeHolds(right, top, 0, 1, 1, 0, bottom - top);
}

namespace {

// The points of light in an area, one flag per pixel, rows top first: pixels
// well brighter than the 15 x 15 around them. Glows, nebulae and fades are
// smooth and drop out; stars stay. `widen` also flags each point's eight
// neighbours, so that a point found again one pixel off still counts.
std::vector<std::vector<char>> pointsOfLight(const Picture& picture, const PixelArea& area,
                                             bool widen)
{
    // A radius of 7 gives the 15 x 15 window; a point must be more than 40 brightness levels above
    // that window's mean.
    const int kRadius = 7;
    const int kAbove = 40;
    const int w = picture.width, h = picture.height;
    // Sums of brightness over every rectangle from the top left corner.
    std::vector<long> sums(static_cast<std::size_t>(w + 1) * (h + 1), 0);
    auto sum = [&](int x, int y) -> long& {
        return sums[static_cast<std::size_t>(y) * (w + 1) + x];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            sum(x + 1, y + 1) =
                brightness(picture.at(x, y)) + sum(x + 1, y) + sum(x, y + 1) - sum(x, y);

    std::vector<std::vector<char>> points;
    for (int y = area.y0; y < area.y1; ++y) {
        // Rows are full width and indexed by absolute x, but row 0 is area.y0, not picture row 0.
        points.emplace_back(w, 0);
        for (int x = area.x0; x < area.x1; ++x) {
            const int x0 = std::max(0, x - kRadius), x1 = std::min(w, x + kRadius + 1);
            const int y0 = std::max(0, y - kRadius), y1 = std::min(h, y + kRadius + 1);
            // The window is cut at the picture's edges and divided by its real pixel count; it
            // includes the pixel itself.
            const double around =
                static_cast<double>(sum(x1, y1) - sum(x0, y1) - sum(x1, y0) + sum(x0, y0)) /
                ((x1 - x0) * (y1 - y0));
            points.back()[x] = brightness(picture.at(x, y)) - around > kAbove;
        }
    }
    if (!widen)
        return points;
    // Neighbours are looked up in the unwidened points, so flags spread by one pixel only. The
    // break leaves dx, and the now-set flag ends dr.
    std::vector<std::vector<char>> wide = points;
    for (std::size_t row = 0; row < points.size(); ++row)
        for (int x = 0; x < w; ++x)
            for (int dr = -1; dr <= 1 && !wide[row][x]; ++dr)
                for (int dx = -1; dx <= 1; ++dx) {
                    const long r = static_cast<long>(row) + dr;
                    if (r >= 0 && r < static_cast<long>(points.size()) && x + dx >= 0 &&
                        x + dx < w && points[r][x + dx]) {
                        wide[row][x] = 1;
                        break;
                    }
                }
    return wide;
}

}  // namespace

Shift horizontalShift(const Picture& before, const Picture& after, const ViewArea& band,
                      int maxShift)
{
    Shift best;
    // Pictures of different sizes cannot be compared, so the default Shift is returned.
    if (before.width != after.width || before.height != after.height)
        return best;
    const PixelArea p = before.pixelsOf(band);
    // Only after is widened, so each point of before may be found again up to one pixel off in
    // after.
    const std::vector<std::vector<char>> a = pointsOfLight(before, p, false);
    const std::vector<std::vector<char>> b = pointsOfLight(after, p, true);
    // Fewer points than this where the pictures overlap say nothing.
    const long kFewest = 50;
    auto match = [&](int shift) {
        long points = 0, found = 0;
        for (std::size_t row = 0; row < a.size(); ++row) {
            // The range keeps both x and x - shift inside [p.x0, p.x1). With 0..100 and shift 3, x
            // runs from 3 to 99 and reads a at 0..96.
            for (int x = std::max(p.x0, p.x0 + shift); x < std::min(p.x1, p.x1 + shift); ++x) {
                if (a[row][x - shift]) {
                    ++points;
                    found += b[row][x];
                }
            }
        }
        // Below 50 points the match is 0, so a sparse overlap can never win.
        return points >= kFewest ? static_cast<double>(found) / points : 0.0;
    };
    best.matchUnshifted = match(0);
    best.match = best.matchUnshifted;
    // pixels changes only when some shift beats the unshifted match strictly; among equal matches,
    // the most negative shift is kept.
    for (int s = -maxShift; s <= maxShift; ++s) {
        const double m = match(s);
        if (m > best.match) {
            best.match = m;
            best.pixels = s;
        }
    }
    return best;
}

}  // namespace vtest

/*
 * Implements the drawing kit. Shape constructors return lambdas that capture their parameters by
 * value, and the combinators wrap those lambdas into new distance functions. A Canvas maps each
 * pixel centre to design coordinates through the settings of its last view() call (identity until
 * then). fill and glow turn each pixel's distance into a one-pixel anti-aliased coverage, and
 * saveBmp quantises the float pixels to 24 bits through Allegro. hash, noise, fbm and Rng use only
 * unsigned integer arithmetic, so every run gives the same pictures.
 */
#include "tools/art/Canvas.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>

namespace art {

Color rgb(float r, float g, float b, float a)
{
    return Color{r, g, b, a};
}

// t = 0 gives `from` and t = 1 gives `to`; t is not clamped, so values outside 0..1 extrapolate.
Color mix(Color from, Color to, float t)
{
    return Color{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                 from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Color shade(Color c, float k)
{
    return Color{c.r * k, c.g * k, c.b * k, c.a};
}

float clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// Hermite easing of the clamped ramp. With edges 0 and 1 and v = 0.25: t = 0.25, so the result is
// 0.0625 * 2.5 = 0.15625.
float smooth(float edge0, float edge1, float v)
{
    float t = clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

namespace {
float length(float x, float y)
{
    return std::sqrt(x * x + y * y);
}
}  // namespace

Shape circle(P c, float r)
{
    // The distance to the centre minus the radius, so the centre itself gives -r.
    return [=](P p) { return length(p.x - c.x, p.y - c.y) - r; };
}

Shape ellipse(P c, float rx, float ry)
{
    // Distance in the unit circle's space, scaled back by the smaller radius:
    // exact on the axes and close enough elsewhere for edges a pixel wide.
    return
        [=](P p) { return (length((p.x - c.x) / rx, (p.y - c.y) / ry) - 1.0f) * std::min(rx, ry); };
}

// The box is shrunk by `round` and then inflated by it, which rounds the corners while keeping the
// outer half-sizes hx, hy. For c = (0, 0), hx = hy = 2, round 0 and p = (3, 0): qx = 1 and qy =
// -2, so the result is 1 + 0 = 1.
Shape box(P c, float hx, float hy, float round)
{
    return [=](P p) {
        float qx = std::fabs(p.x - c.x) - hx + round;
        float qy = std::fabs(p.y - c.y) - hy + round;
        return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
               round;
    };
}

Shape capsule(P a, P b, float r)
{
    return [=](P p) {
        float px = p.x - a.x, py = p.y - a.y, ex = b.x - a.x, ey = b.y - a.y;
        float ee = ex * ex + ey * ey;
        // The point is projected onto segment ab with t clamped to 0..1. When a equals b, t is 0
        // and the capsule is a circle about a.
        float t = ee > 0.0f ? std::min(1.0f, std::max(0.0f, (px * ex + py * ey) / ee)) : 0.0f;
        return length(px - ex * t, py - ey * t) - r;
    };
}

Shape polygon(std::vector<P> v)
{
    return [v](P p) {
        const size_t n = v.size();
        // `d` is tracked as a squared distance and starts at vertex 0. Only one sqrt is taken, at
        // the end.
        float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
        float sign = 1.0f;
        // j trails i and starts at the last vertex, so the closing edge from the last vertex back
        // to the first is included.
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
            float wx = p.x - v[i].x, wy = p.y - v[i].y;
            float t = std::min(1.0f, std::max(0.0f, (wx * ex + wy * ey) / (ex * ex + ey * ey)));
            float bx = wx - ex * t, by = wy - ey * t;
            d = std::min(d, bx * bx + by * by);
            // The sign flips each time this edge straddles the point's y with the point on the
            // matching side. An odd number of flips leaves the point inside, and the distance
            // negative.
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = ex * wy> ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
                sign = -sign;
        }
        return sign * std::sqrt(d);
    };
}

Shape unite(Shape a, Shape b)
{
    return [=](P p) { return std::min(a(p), b(p)); };
}

Shape intersect(Shape a, Shape b)
{
    return [=](P p) { return std::max(a(p), b(p)); };
}

Shape cut(Shape a, Shape b)
{
    return [=](P p) { return std::max(a(p), -b(p)); };
}

Shape rotated(Shape s, P pivot, float degrees)
{
    // Each sample point is turned the opposite way about the pivot before the shape is evaluated.
    // The cosine and sine are computed once, outside the lambda.
    float rad = degrees * 3.14159265f / 180.0f, c = std::cos(rad), sn = std::sin(rad);
    return [=](P p) {
        float x = p.x - pivot.x, y = p.y - pivot.y;
        return s(P{pivot.x + x * c + y * sn, pivot.y - x * sn + y * c});
    };
}

Shape mirroredY(Shape s, float axisY)
{
    // Taking the minimum with the reflected sample forms the union of the shape and its mirror
    // image.
    return [=](P p) { return std::min(s(p), s(P{p.x, 2.0f * axisY - p.y})); };
}

Paint solid(Color c)
{
    return [=](P, float) { return c; };
}

Paint lit(const Shape& s, Color base, float bevel, float rim, float shine)
{
    return [=](P p, float d) {
        const float e = 0.2f;
        // The gradient comes from central differences with a fixed step of 0.2 design units. When
        // it has zero length it stays zero, and the normal then has no sideways part.
        float gx = s(P{p.x + e, p.y}) - s(P{p.x - e, p.y});
        float gy = s(P{p.x, p.y + e}) - s(P{p.x, p.y - e});
        float gl = length(gx, gy);
        if (gl > 0.0f) {
            gx /= gl;
            gy /= gl;
        }
        // A rounded profile: the normal leans outward by (1 - depth), as on a
        // sphere of radius `bevel`, and stands upright deeper inside.
        float side = 1.0f - clamp01(-d / bevel);
        float nx = gx * side, ny = gy * side, nz = std::sqrt(std::max(0.0f, 1.0f - side * side));
        const float lx = -0.45f, ly = -0.6f, lz = 0.66f;  // from the upper left, toward the viewer
        float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
        // The highlight uses the half vector between the light and the viewer direction (0, 0, 1),
        // raised to the power 24.
        float hx = lx, hy = ly, hz = lz + 1.0f, hl = length(length(hx, hy), hz);
        float highlight =
            std::pow(std::max(0.0f, (nx * hx + ny * hy + nz * hz) / hl), 24.0f) * shine;
        // An ambient floor of 0.22 plus diffuse light. The highlight is added equally to r, g and
        // b, so it whitens the colour and can push channels past 1.
        float k = 0.22f + 0.9f * diffuse;
        Color c{base.r * k + highlight, base.g * k + highlight, base.b * k + highlight, base.a};
        if (rim > 0.0f)
            c = mix(c, shade(base, 0.22f), smooth(-rim - 0.35f, -rim + 0.35f, d));
        return c;
    };
}

// The pixel count is multiplied in size_t, and every pixel starts as `fill`.
Canvas::Canvas(int width, int height, Color fill)
    : w(width), h(height), px(static_cast<size_t>(width) * height, fill)
{
}

void Canvas::view(P o, float unitX, float unitY, float turn, P pv)
{
    origin = o;
    ux = unitX;
    uy = unitY;
    // The geometric mean of the unit sizes, with fabs so that a negative (flipped) unit still
    // gives a positive pixel size. fill and glow divide distances by it.
    pixel = std::sqrt(std::fabs(unitX * unitY));
    float rad = turn * 3.14159265f / 180.0f;
    cosT = std::cos(rad);
    sinT = std::sin(rad);
    pivot = pv;
}

P Canvas::design(int x, int y) const
{
    // The +0.5 samples the pixel centre, and the offset is then rotated about the pivot.
    float dx = origin.x + (x + 0.5f) * ux - pivot.x;
    float dy = origin.y + (y + 0.5f) * uy - pivot.y;
    return P{pivot.x + dx * cosT + dy * sinT, pivot.y - dx * sinT + dy * cosT};
}

void Canvas::fill(const Shape& s, const Paint& paint)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            P p = design(x, y);
            float d = s(p);
            // Coverage ramps over one pixel: d = 0 gives 0.5, d = -0.5 pixel gives 1 and d = +0.5
            // pixel gives 0.
            float cover = clamp01(0.5f - d / pixel);
            if (cover <= 0.0f)
                continue;
            Color c = paint(p, d);
            float a = clamp01(c.a) * cover;
            Color& dst = at(x, y);
            // Source-over compositing on non-premultiplied colours. The weighted sum is divided by
            // the result alpha so colours stay non-premultiplied. The `out <= 0` skip avoids
            // dividing when both colours are fully transparent.
            float out = a + dst.a * (1.0f - a);
            if (out <= 0.0f)
                continue;
            float keep = dst.a * (1.0f - a);
            dst.r = (c.r * a + dst.r * keep) / out;
            dst.g = (c.g * a + dst.g * keep) / out;
            dst.b = (c.b * a + dst.b * keep) / out;
            dst.a = out;
        }
}

void Canvas::glow(const Shape& s, const Paint& paint)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            P p = design(x, y);
            float d = s(p);
            float cover = clamp01(0.5f - d / pixel);
            if (cover <= 0.0f)
                continue;
            Color c = paint(p, d);
            Color& dst = at(x, y);
            // Glow adds to rgb without touching alpha and without clamping. saveBmp clamps each
            // channel later.
            dst.r += c.r * c.a * cover;
            dst.g += c.g * c.a * cover;
            dst.b += c.b * c.a * cover;
        }
}

void Canvas::each(const std::function<Color(P, Color)>& f)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            at(x, y) = f(design(x, y), at(x, y));
}

void Canvas::blit(const Canvas& src, int dx, int dy)
{
    // Pixels are copied as they are, alpha included, with no blending. Only the parts inside this
    // canvas are written.
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x)
            if (dx + x >= 0 && dx + x < w && dy + y >= 0 && dy + y < h)
                at(dx + x, dy + y) = src.at(x, y);
}

float hash(int x, int y, int seed)
{
    // The arithmetic is unsigned 32-bit, so the multiplications wrap instead of overflowing.
    uint32_t v = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    v = (v ^ (v >> 13)) * 1274126177u;
    v ^= v >> 16;
    // The low 24 bits divided by 2^24 give a value in [0, 1) that a float holds exactly.
    return static_cast<float>(v & 0xffffffu) / 16777216.0f;
}

float noise(float x, float y, int seed)
{
    // floor rather than an int cast, so negative coordinates find the lattice cell to their left.
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    float a = hash(ix, iy, seed), b = hash(ix + 1, iy, seed);
    float c = hash(ix, iy + 1, seed), d = hash(ix + 1, iy + 1, seed);
    // Smoothstep-weighted bilinear interpolation of the four corner hashes: the lower pair is
    // blended with the upper pair by ty.
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float fbm(float x, float y, int octaves, int seed)
{
    float sum = 0.0f, amp = 0.5f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        // Each octave gets its own seed, and each next octave's coordinates are scaled by 2.03,
        // shifted and given half the amplitude, so the layers do not line up.
        sum += noise(x, y, seed + i * 131) * amp;
        total += amp;
        x = x * 2.03f + 17.1f;
        y = y * 2.03f - 5.7f;
        amp *= 0.5f;
    }
    // Dividing by the total amplitude keeps the sum within the 0..1 range of a single octave.
    return sum / total;
}

uint32_t Rng::next()
{
    // Three shift-xor steps on 32 bits. A nonzero state never becomes zero, and the constructor
    // replaces a zero seed with 1.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

float Rng::uniform()
{
    return static_cast<float>(next() & 0xffffffu) / 16777216.0f;
}

bool saveBmp(const std::string& path, const Canvas& c, bool masked)
{
    BITMAP* bmp = create_bitmap_ex(24, c.width(), c.height());
    if (!bmp)
        return false;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const Color& p = c.at(x, y);
            // In masked mode, pixels under half alpha become the mask colour and keep none of
            // their colour.
            if (masked && p.a < 0.5f) {
                putpixel(bmp, x, y, makecol24(255, 0, 255));
                continue;
            }
            // Masked pixels keep their full colour. Unmasked pixels are multiplied by their alpha,
            // which amounts to drawing them over black.
            float k = masked ? 1.0f : clamp01(p.a);
            // A fraction of a step of ordered noise keeps dark gradients from banding.
            float dither = hash(x, y, 7) - 0.5f;
            // The fixed-seed dither adds between -0.45 and +0.45 of a step before the +0.5
            // rounding, and is the same on every run.
            int r = static_cast<int>(clamp01(p.r * k) * 255.0f + 0.5f + dither * 0.9f);
            int g = static_cast<int>(clamp01(p.g * k) * 255.0f + 0.5f + dither * 0.9f);
            int b = static_cast<int>(clamp01(p.b * k) * 255.0f + 0.5f + dither * 0.9f);
            r = std::min(255, std::max(0, r));
            g = std::min(255, std::max(0, g));
            b = std::min(255, std::max(0, b));
            if (r == 255 && g == 0 && b == 255)
                b = 254;  // exact magenta would turn transparent in the game
            putpixel(bmp, x, y, makecol24(r, g, b));
        }
    // The bitmap is destroyed whether or not the save worked; Allegro returns 0 on success.
    int result = save_bitmap(path.c_str(), bmp, NULL);
    destroy_bitmap(bmp);
    return result == 0;
}

}  // namespace art

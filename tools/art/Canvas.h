#ifndef VEXMOOR_TOOLS_ART_CANVAS_H
#define VEXMOOR_TOOLS_ART_CANVAS_H

// The drawing kit behind every generated picture: a float RGBA canvas, shapes
// given as signed distance functions (negative inside), paints that light a
// shape from its distance field, and a little deterministic noise. Signed
// distances give anti-aliased edges, outlines and bevels without supersampling.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

struct Color {
    float r, g, b, a;
};

Color rgb(float r, float g, float b, float a = 1.0f);
Color mix(Color from, Color to, float t);
Color shade(Color c, float k);  // rgb times k, alpha kept
float clamp01(float v);
float smooth(float edge0, float edge1, float v);

struct P {
    float x, y;
};

// Signed distance in design units: negative inside, positive outside.
using Shape = std::function<float(P)>;
// Colour of a shape at a design point, given the distance there.
using Paint = std::function<Color(P, float)>;

Shape circle(P c, float r);
Shape ellipse(P c, float rx, float ry);
Shape box(P c, float hx, float hy, float round = 0.0f);
Shape capsule(P a, P b, float r);
Shape polygon(std::vector<P> points);
Shape unite(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape cut(Shape a, Shape b);                     // a without b
Shape rotated(Shape s, P pivot, float degrees);  // clockwise on the picture
Shape mirroredY(Shape s, float axisY);           // s together with its mirror image about y = axisY

Paint solid(Color c);
// Pseudo-3D lighting from the distance field: the surface rises over `bevel`
// design units from the edge and is lit from the upper left; a dark rim of
// `rim` units keeps the silhouette crisp against any background.
Paint lit(const Shape& s, Color base, float bevel, float rim = 1.0f, float shine = 0.5f);

class Canvas {
public:
    Canvas(int width, int height, Color fill);

    int width() const { return w; }
    int height() const { return h; }
    Color& at(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
    const Color& at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }

    // Design coordinates of pixel centres: origin + (x + 0.5, y + 0.5) * unit,
    // then turned by `turn` degrees about `pivot`: everything drawn afterwards
    // appears turned clockwise by `turn` on the picture (y points down).
    void view(P origin, float unitX, float unitY, float turn = 0.0f, P pivot = P{0, 0});
    P design(int x, int y) const;
    float pixelSize() const { return pixel; }

    void fill(const Shape& s, const Paint& paint);
    void fill(const Shape& s, Color c) { fill(s, solid(c)); }
    // Adds colour (times its alpha) where the shape lies, for glows.
    void glow(const Shape& s, const Paint& paint);
    // Per-pixel painting over the whole canvas in design coordinates.
    void each(const std::function<Color(P, Color)>& f);

    void blit(const Canvas& src, int dx, int dy);

private:
    int w, h;
    std::vector<Color> px;
    P origin{0, 0};
    float ux = 1, uy = 1, pixel = 1;
    float cosT = 1, sinT = 0;
    P pivot{0, 0};
};

// Deterministic pseudo-randomness, independent of the C library.
float hash(int x, int y, int seed);                  // 0..1
float noise(float x, float y, int seed);             // smooth value noise, 0..1
float fbm(float x, float y, int octaves, int seed);  // fractal sum, about 0..1

class Rng {
public:
    explicit Rng(uint32_t seed) : state(seed ? seed : 1u) {}
    uint32_t next();
    float uniform();  // 0..1
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

private:
    uint32_t state;
};

// Writes a 24-bit BMP with Allegro. `masked`: pixels under half coverage
// become the mask colour magenta (255, 0, 255); otherwise the picture is
// opaque. Opaque pixels never come out as exact magenta, which would punch a
// hole in the texture.
bool saveBmp(const std::string& path, const Canvas& c, bool masked);

}  // namespace art

#endif

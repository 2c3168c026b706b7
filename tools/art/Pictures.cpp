/*
 * Paints the game's procedural pictures (an asteroid sprite, four backdrops and the title screen)
 * onto Canvas objects and saves each one as a BMP. Shared helpers build the layers. nebula() and
 * the surface functions return colours from fractal noise, addStars() adds seeded point stars over
 * whatever is already painted, and drawGlobe() lights a sphere with a halo over the existing
 * canvas. Each writer paints its layers in a fixed order, with later ones blending over earlier
 * ones, and every seed is a constant.
 */
#include "tools/art/Pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "tools/art/Canvas.h"
#include "tools/art/Sheets.h"

namespace art {

namespace {

const Color kBlack = {0, 0, 0, 1};

// Adds b scaled by k to a, channel by channel, and keeps a's alpha; with k at 0 the result has a's
// channels.
Color plus(Color a, Color b, float k)
{
    return rgb(a.r + b.r * k, a.g + b.g * k, a.b + b.b * k, a.a);
}

// Point stars splatted in pixel space; a few bright ones get a cross flare.
void addStars(Canvas& c, int count, uint32_t seed, float brightness)
{
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        float x = rng.uniform() * c.width(), y = rng.uniform() * c.height();
        float u = rng.uniform(), t = rng.uniform();
        // Raising u to the fourth power makes most stars dim: u = 0.5 gives 0.12 + 0.88 * 0.0625 =
        // 0.175 of brightness, and only u near 1 comes close to full.
        float b = brightness * (0.12f + 0.88f * u * u * u * u);
        // Chosen by t: about 30% of stars are blue, 55% white and 15% warm.
        Color tint =
            t < 0.3f ? rgb(0.7f, 0.82f, 1) : (t < 0.85f ? rgb(1, 1, 1) : rgb(1, 0.85f, 0.6f));
        float radius = 0.5f + 0.9f * u * u * u;
        // Only the brightest stars, with u above 0.97, flare, and each is spread over a 19 x 19
        // pixel square instead of 5 x 5.
        bool flare = u > 0.97f;
        int reach = flare ? 9 : 2;
        for (int py = static_cast<int>(y) - reach; py <= static_cast<int>(y) + reach; ++py)
            for (int px = static_cast<int>(x) - reach; px <= static_cast<int>(x) + reach; ++px) {
                // Stars near an edge are clipped, not wrapped.
                if (px < 0 || py < 0 || px >= c.width() || py >= c.height())
                    continue;
                // Distance is measured to the pixel's centre, so a star's sub-pixel position
                // shapes its spot.
                float dx = px + 0.5f - x, dy = py + 0.5f - y;
                float k = std::exp(-(dx * dx + dy * dy) / (radius * radius));
                // The flare adds a horizontal and a vertical arm. Each falls off sharply across
                // its width and linearly to zero at reach along its length.
                if (flare)
                    k += (std::exp(-std::fabs(dy) * 2.0f) *
                              std::max(0.0f, 1.0f - std::fabs(dx) / reach) +
                          std::exp(-std::fabs(dx) * 2.0f) *
                              std::max(0.0f, 1.0f - std::fabs(dy) / reach)) *
                         0.3f;
                c.at(px, py) = plus(c.at(px, py), tint, b * k);
            }
    }
}

// Glowing gas and dark dust; x and y in cloud units (about one per picture height).
Color nebula(float x, float y, float strength)
{
    // Three noise fields with separate seeds: gas sets where the cloud glows, hue blends purple
    // toward teal, and dust, at a finer scale, cuts dark lanes.
    float gas = fbm(x * 1.5f, y * 1.5f, 6, 11);
    float hue = fbm(x * 2.2f + 5.0f, y * 2.2f, 5, 23);
    float dust = fbm(x * 4.0f, y * 4.0f, 5, 37);
    float glow = smooth(0.42f, 0.8f, gas);
    Color cloud = mix(rgb(0.42f, 0.1f, 0.5f), rgb(0.05f, 0.38f, 0.5f), smooth(0.35f, 0.65f, hue));
    Color c = plus(rgb(0.01f, 0.012f, 0.035f), cloud, glow * strength);
    // The densest gas, above 0.66, gets a pale pink core on top of the glow.
    c = plus(c, rgb(0.7f, 0.45f, 0.6f), smooth(0.66f, 0.92f, gas) * strength * 0.6f);
    // Dust dims the colour by up to 75%, reached where dust exceeds 0.72.
    return shade(c, 1.0f - 0.75f * smooth(0.48f, 0.72f, dust));
}

Color earthSurface(float u, float v)
{
    // land decides both colour and coast: below about 0.545 is ocean, above 0.56 is ground, and a
    // narrow blend lies between.
    float land = fbm(u, v, 6, 101), detail = fbm(u * 4.0f, v * 4.0f, 4, 151);
    Color ocean = mix(rgb(0.02f, 0.07f, 0.22f), rgb(0.05f, 0.17f, 0.4f), smooth(0.3f, 0.55f, land));
    Color ground = mix(rgb(0.16f, 0.32f, 0.1f), rgb(0.46f, 0.38f, 0.22f),
                       clamp01(smooth(0.56f, 0.75f, land) + detail - 0.5f));
    Color c = mix(ocean, ground, smooth(0.545f, 0.56f, land));
    // Clouds use their own stretched noise and cover at most 85%, so ground shows faintly through
    // the thickest.
    float cloud = smooth(0.5f, 0.8f, fbm(u * 1.7f + 9.0f, v * 3.0f, 6, 173));
    return mix(c, rgb(0.92f, 0.94f, 0.98f), cloud * 0.85f);
}

Color moonSurface(float u, float v)
{
    // Mottled brightness from fbm, less up to 0.25 where a finer noise passes 0.6-0.7, which gives
    // darker patches.
    float k = 0.75f + 0.4f * fbm(u * 2.0f, v * 2.0f, 5, 301) -
              0.25f * smooth(0.6f, 0.7f, noise(u * 5.0f, v * 5.0f, 307));
    return shade(rgb(0.62f, 0.6f, 0.58f), k);
}

// One sphere for drawGlobe. surface maps longitude and latitude, already multiplied by
// featureScale, to a colour.
struct Globe {
    P centre;
    float radius;        // design units
    float featureScale;  // surface features per radian
    float lx, ly, lz;    // direction toward the sun (y down), unit length
    float haloWidth;     // design units of atmosphere glow outside the rim
    Color halo;
    float night;  // city lights on the dark side, 0 for none
    std::function<Color(float, float)> surface;
};

// A lit sphere with an atmosphere, drawn in the canvas's design coordinates.
void drawGlobe(Canvas& c, const Globe& g)
{
    c.each([&](P p, Color under) {
        float dx = (p.x - g.centre.x) / g.radius, dy = (p.y - g.centre.y) / g.radius;
        float d2 = dx * dx + dy * dy, dist = std::sqrt(d2) * g.radius;
        // Beyond six halo widths the halo term is below exp(-6), about 0.25%, so the pixel is left
        // as it was.
        if (dist > g.radius + g.haloWidth * 6.0f)
            return under;
        float outside = std::max(0.0f, dist - g.radius);
        // side measures how far this pixel's direction from the centre points toward the sun in
        // the picture plane, so the halo is brightest on the lit limb, from 0.25 up to 1 of full.
        float side = std::max(0.0f, (dx * g.lx + dy * g.ly) / std::max(0.001f, std::sqrt(d2)));
        Color out = plus(under, g.halo, std::exp(-outside / g.haloWidth) * (0.25f + 0.75f * side));
        // Antialiased edge: cover is 0.5 on the rim and ramps to 0 or 1 over one pixelSize on
        // either side.
        float cover = clamp01((g.radius - dist) / c.pixelSize() + 0.5f);
        if (cover <= 0.0f)
            return out;
        float cdx = dx, cdy = dy;
        // Pixels just outside the rim that are still partly covered are moved onto the rim, so nz
        // stays real and the surface is sampled at the limb.
        if (d2 > 1.0f) {
            float s = 1.0f / std::sqrt(d2);
            cdx *= s;
            cdy *= s;
        }
        float nz = std::sqrt(std::max(0.0f, 1.0f - cdx * cdx - cdy * cdy));
        // lon and lat come from the surface normal, so features wrap around the sphere.
        float lon = std::atan2(cdx, nz), lat = std::asin(std::max(-1.0f, std::min(1.0f, cdy)));
        Color surf = g.surface(lon * g.featureScale, lat * g.featureScale);
        // Lambert lighting; the 0.03 added in the next step keeps the dark side faintly visible.
        float light = std::max(0.0f, cdx * g.lx + cdy * g.ly + nz * g.lz);
        Color s = shade(surf, 0.03f + 1.05f * light);
        // An atmosphere tint toward the limb, where nz is small, stronger on the lit side.
        s = plus(s, g.halo, std::pow(1.0f - nz, 2.5f) * (0.15f + light));
        if (g.night > 0.0f) {
            // This is the same noise call and seed as earthSurface's land, so with earthSurface as
            // the surface the lights fall on the land it paints. They appear only where light is
            // below 0.2 and are at full strength where it is zero.
            float land = fbm(lon * g.featureScale, lat * g.featureScale, 6, 101);
            float towns =
                std::pow(noise(lon * g.featureScale * 30.0f, lat * g.featureScale * 30.0f, 191),
                         5.0f) *
                smooth(0.4f, 0.7f,
                       fbm(lon * g.featureScale * 3.0f, lat * g.featureScale * 3.0f, 4, 211));
            s = plus(s, rgb(1.0f, 0.62f, 0.22f),
                     g.night * towns * smooth(0.55f, 0.58f, land) *
                         (1.0f - smooth(0.0f, 0.2f, light)));
        }
        // The surface's alpha is forced to 1, then blended by coverage over the haloed background.
        return mix(out, rgb(s.r, s.g, s.b, 1), cover);
    });
}

bool writeAsteroid(const std::string& path)
{
    Canvas c(64, 64, kBlack);
    const P mid = {32, 32};
    // The outline radius is about 23 pixels and varies with angle. fbm is sampled on a circle in
    // noise space, so angles a and a + 2π give the same radius and the outline closes without a
    // seam.
    auto radius = [](float a) {
        return 23.0f +
               14.0f * (fbm(std::cos(a) * 1.3f + 2.0f, std::sin(a) * 1.3f + 2.0f, 3, 401) - 0.5f);
    };
    // Negative inside the rock and positive outside, measured as radial distance in pixels.
    Shape rock = [=](P p) {
        return std::sqrt((p.x - mid.x) * (p.x - mid.x) + (p.y - mid.y) * (p.y - mid.y)) -
               radius(std::atan2(p.y - mid.y, p.x - mid.x));
    };
    const Color stone = rgb(0.62f, 0.56f, 0.5f);
    // Lit as a lumpy sphere: the normal follows the direction from the centre,
    // scaled by the local radius.
    c.fill(rock, [=](P p, float) {
        float r = radius(std::atan2(p.y - mid.y, p.x - mid.x));
        // Dividing by the local radius puts every point of the outline at distance 1, so nz
        // reaches 0 at the edge however lumpy it is.
        float qx = (p.x - mid.x) / r, qy = (p.y - mid.y) / r;
        float nz = std::sqrt(std::max(0.0f, 1.0f - qx * qx - qy * qy));
        // The sun is at the upper left and toward the viewer, with y pointing down.
        float light = std::max(0.0f, -0.5f * qx - 0.55f * qy + 0.67f * nz);
        return shade(stone, (0.12f + 0.95f * light) *
                                (0.75f + 0.5f * fbm(p.x / 7.0f, p.y / 7.0f, 4, 409)));
    });
    const float craters[5][3] = {
        {25, 25, 5}, {40, 30, 4}, {31, 41, 5.5f}, {42, 43, 3}, {21, 36, 3}};
    for (const auto& k : craters) {
        // Intersecting with the rock keeps a crater that overhangs the outline from painting
        // outside it.
        Shape pit = intersect(circle(P{k[0], k[1]}, k[2]), rock);
        c.fill(pit, [=](P p, float) {
            // A bowl: shadowed on its upper left wall, lit on the lower right.
            float t = ((p.x - k[0]) + (p.y - k[1])) / (2.0f * k[2]);
            // Approximates the rock's light at this point with a fixed radius of 26 and the
            // normal's z part taken as 1.
            float lightAt = std::max(0.0f, -0.5f * (p.x - mid.x) / 26.0f -
                                               0.55f * (p.y - mid.y) / 26.0f + 0.67f);
            return shade(stone, (0.25f + 0.45f * (t + 0.5f)) * (0.3f + 0.9f * lightAt));
        });
    }
    return saveBmp(path, c, false);
}

bool writeNebula(const std::string& path)
{
    Canvas c(2048, 512, kBlack);
    // At 420 pixels per cloud unit, the 512-pixel height spans about 1.2 units.
    c.each([](P p, Color) { return nebula(p.x / 420.0f, p.y / 420.0f, 0.75f); });
    addStars(c, 2600, 12345u, 0.85f);
    return saveBmp(path, c, false);
}

bool writeEarthFar(const std::string& path)
{
    Canvas c(2048, 512, kBlack);
    c.each([](P p, Color) {
        // A haze band about 130 pixels thick, centred on y = 140 at the left edge and sloping down
        // 0.1 pixel per pixel to about 345 at the right.
        float band = std::exp(-std::pow((p.y - 140.0f - p.x * 0.1f) / 130.0f, 2.0f));
        float haze = fbm(p.x / 300.0f, p.y / 300.0f, 5, 61) * band;
        // A warm glow from a sun just beyond the left edge, at (-150, 120).
        float sun = std::exp(
            -std::sqrt((p.x + 150.0f) * (p.x + 150.0f) + (p.y - 120.0f) * (p.y - 120.0f)) / 260.0f);
        return plus(plus(rgb(0.004f, 0.008f, 0.022f), rgb(0.12f, 0.16f, 0.3f), haze * 0.6f),
                    rgb(1.0f, 0.8f, 0.5f), sun * 0.45f);
    });
    addStars(c, 2200, 777u, 0.9f);
    // Earth and moon share one sun direction, from the left, slightly above and toward the viewer;
    // neither has city lights.
    drawGlobe(c, Globe{P{1380, 250}, 84, 1.6f, -0.8f, -0.2f, 0.56f, 7, rgb(0.3f, 0.5f, 1.0f), 0,
                       earthSurface});
    drawGlobe(c, Globe{P{1580, 150}, 20, 1.2f, -0.8f, -0.2f, 0.56f, 1.5f, rgb(0.1f, 0.1f, 0.1f), 0,
                       moonSurface});
    return saveBmp(path, c, false);
}

bool writeEarthNear(const std::string& path)
{
    Canvas c(2048, 512, kBlack);
    // The sky gains a little blue toward the bottom.
    c.each([](P p, Color) { return rgb(0.003f, 0.006f, 0.02f + 0.02f * p.y / 512.0f); });
    // Stars go on first so the globe hides those behind it. With centre y 4210 and radius 4000,
    // the rim crosses y = 210 mid-way and about y = 343 at either edge.
    addStars(c, 1400, 4242u, 0.75f);
    // A vast sphere whose rim crosses the picture: the horizon, highest mid-way.
    drawGlobe(c,
              Globe{P{1024, 4210}, 4000, 9.0f, -0.55f, -0.75f, 0.37f, 26, rgb(0.16f, 0.32f, 0.7f),
                    0, [](float u, float v) { return shade(earthSurface(u, v), 0.62f); }});
    return saveBmp(path, c, false);
}

bool writeNightSide(const std::string& path)
{
    Canvas c(2048, 512, kBlack);
    c.each([](P p, Color) { return rgb(0.004f, 0.005f, 0.018f + 0.015f * p.y / 512.0f); });
    // With centre y 5170 and radius 5000, the rim crosses y = 170 mid-way and about y = 276 at the
    // edges.
    addStars(c, 1800, 9001u, 0.9f);
    const P centre = {1024, 5170};
    const float radius = 5000;
    // The sun is to the right and behind the planet (lz negative), so most of the visible face is
    // dark and its city lights, at strength 1.4, show. The surface is dimmed to 25% and lifted by
    // a faint blue.
    drawGlobe(c, Globe{centre, radius, 14.0f, 0.97f, 0.1f, -0.22f, 3.0f, rgb(0.15f, 0.7f, 0.65f),
                       1.4f, [](float u, float v) {
                           return plus(shade(earthSurface(u, v), 0.25f), rgb(0.02f, 0.03f, 0.06f),
                                       1.0f);
                       }});
    // Dawn creeping along the horizon from the right.
    c.each([=](P p, Color under) {
        // This pass must follow the globe because it adds over it. rim is the signed distance from
        // the planet's edge, positive in the sky.
        float rim =
            std::sqrt((p.x - centre.x) * (p.x - centre.x) + (p.y - centre.y) * (p.y - centre.y)) -
            radius;
        // Dawn is full at the right edge and falls to 1/e at 420 pixels in. It spreads 55 pixels
        // into the sky but only 18 into the planet.
        float dawn = std::exp(-(2048.0f - p.x) / 420.0f) *
                     std::exp(-std::fabs(rim) / (rim > 0 ? 55.0f : 18.0f));
        return plus(under, rgb(1.0f, 0.5f, 0.15f), dawn * 0.9f);
    });
    return saveBmp(path, c, false);
}

// The game's name in bold rounded strokes, leaning forward; letter units are
// 0..1 from top to bottom.
Shape titleLetters(P topLeft, float unit)
{
    using Line = std::vector<P>;
    // Each letter is its width followed by polylines in letter units, with x growing to the right.
    const std::vector<std::pair<float, std::vector<Line>>> letters = {
        {0.84f, {{{0, 0}, {0.42f, 1}, {0.84f, 0}}}},
        {0.78f, {{{0.78f, 0}, {0, 0}, {0, 1}, {0.78f, 1}}, {{0, 0.5f}, {0.6f, 0.5f}}}},
        {0.8f, {{{0, 0}, {0.8f, 1}}, {{0.8f, 0}, {0, 1}}}},
        {0.92f, {{{0, 1}, {0, 0}, {0.46f, 0.55f}, {0.92f, 0}, {0.92f, 1}}}},
        {0.8f,
         {{{0.25f, 0},
           {0.55f, 0},
           {0.8f, 0.25f},
           {0.8f, 0.75f},
           {0.55f, 1},
           {0.25f, 1},
           {0, 0.75f},
           {0, 0.25f},
           {0.25f, 0}}}},
        {0.8f,
         {{{0.25f, 0},
           {0.55f, 0},
           {0.8f, 0.25f},
           {0.8f, 0.75f},
           {0.55f, 1},
           {0.25f, 1},
           {0, 0.75f},
           {0, 0.25f},
           {0.25f, 0}}}},
        {0.8f,
         {{{0, 1}, {0, 0}, {0.55f, 0}, {0.8f, 0.2f}, {0.8f, 0.32f}, {0.55f, 0.52f}, {0, 0.52f}},
          {{0.4f, 0.52f}, {0.8f, 1}}}},
    };
    // A distance far outside any stroke, so the union starts empty.
    Shape all = [](P) { return 1e9f; };
    float x = 0;
    for (const auto& letter : letters) {
        for (const Line& line : letter.second)
            for (size_t i = 1; i < line.size(); ++i)
                all = unite(all, capsule(P{x + line[i - 1].x, line[i - 1].y},
                                         P{x + line[i].x, line[i].y}, 0.11f));
        // Advances by the letter's width plus a gap of 0.32 units.
        x += letter.first + 0.32f;
    }
    return [=](P p) {
        float ly = (p.y - topLeft.y) / unit;
        // When sampling, the shear shifts the top row left by 0.11 units and the bottom row right
        // by 0.11, which draws the tops further right: a forward lean.
        float lx = (p.x - topLeft.x) / unit + (ly - 0.5f) * 0.22f;  // the lean
        // Scaling back by unit returns distances in design units.
        return all(P{lx, ly}) * unit;
    };
}

bool writeTitle(const std::string& path)
{
    const int size = 1024;
    Canvas c(size, size, kBlack);
    // Design units are the game's view units, y down: x -1.3..1.3, y -1..1.
    c.view(P{-1.3f, -1.0f}, 2.6f / size, 2.0f / size);
    c.each([](P p, Color) {
        Color sky = nebula((p.x + 1.3f) * 1.1f + 3.0f, (p.y + 1.0f) * 1.1f + 1.0f, 0.6f);
        // Calm under the prompt, which the title screen prints at (-0.8, -0.7).
        float calm = std::exp(-std::pow((p.y - 0.74f) / 0.14f, 2.0f)) * smooth(0.4f, -0.2f, p.x);
        // Darkens by up to 65% in a band around y = 0.74, fully left of x = -0.2 and fading out by
        // x = 0.4.
        return shade(sky, 1.0f - 0.65f * calm);
    });
    addStars(c, 900, 31337u, 0.9f);
    // A large globe low at the right, with its centre below the picture, so only its upper part
    // shows.
    drawGlobe(c, Globe{P{1.05f, 1.3f}, 0.78f, 2.2f, -0.7f, -0.45f, 0.55f, 0.03f,
                       rgb(0.3f, 0.55f, 1.0f), 0, earthSurface});

    // The player's ship, large, climbing out of the picture's left half.
    const P ship = {-0.42f, 0.08f};
    const float s = 0.033f;  // view units per tile unit
    // tail lies 14 tile units behind the ship point and one unit below it.
    const P tail = {ship.x - 14 * s, ship.y + s};
    // The exhaust is an ellipse reaching 0.6 units left of the tail, turned about the tail by the
    // same -12 as the ship.
    c.glow(rotated(ellipse(P{tail.x - 0.28f, tail.y}, 0.32f, 0.045f), tail, -12.0f),
           [=](P p, float) {
               // t is 0 at the plume's far end and 1 at the tail. Colour goes from blue to warm,
               // and alpha from 0 to 0.9, toward the tail.
               float t = clamp01((p.x - (tail.x - 0.6f)) / 0.6f);
               return rgb(0.3f + 0.7f * t, 0.45f + 0.3f * t, 1.0f - 0.6f * t, t * t * 0.9f);
           });
    // Switches to tile units for paintShip: scale 1/s, tile point (16, 16) placed on the ship
    // point, and a -12 turn about it.
    c.view(P{16 + (-1.3f - ship.x) / s, 16 + (-1.0f - ship.y) / s}, 2.6f / size / s,
           2.0f / size / s, -12.0f, P{16, 16});
    paintShip(c);
    // Returns to view units for the title.
    c.view(P{-1.3f, -1.0f}, 2.6f / size, 2.0f / size);

    // The letter widths plus six gaps for seven letters, times unit, so the name is centred on x =
    // 0: 7.66 * 0.28 ≈ 2.14 units.
    const float unit = 0.28f, width = (0.84f + 0.78f + 0.8f + 0.92f + 0.8f * 3 + 0.32f * 6) * unit;
    Shape name = titleLetters(P{-width * 0.5f, -0.84f}, unit);
    // The glow reaches 0.12 units beyond the strokes, with alpha 0.55 at the stroke edge falling
    // by 1/e every 0.035 units.
    c.glow([=](P p) { return name(p) - 0.12f; },
           [=](P p, float) {
               return rgb(0.25f, 0.5f, 1.0f, 0.55f * std::exp(-std::max(0.0f, name(p)) / 0.035f));
           });
    // A dark outline 0.018 wide; the chrome fill covers all of it except its outer edge.
    c.fill([=](P p) { return name(p) - 0.018f; }, rgb(0.02f, 0.03f, 0.12f));
    Paint light = lit(name, rgb(1, 1, 1), 0.03f, 0.0f, 0.6f);
    c.fill(name, [=](P p, float d) {
        // t is the height within the letters: 0 at their top line and 1 at the bottom.
        float t = clamp01((p.y + 0.84f) / unit);
        // Chrome goes from white to blue down to t = 0.52, then jumps to dark blue and brightens
        // to pale cyan, like a reflected horizon.
        Color chrome =
            t < 0.52f ? mix(rgb(1, 1, 1), rgb(0.35f, 0.55f, 1.0f), t / 0.52f)
                      : mix(rgb(0.08f, 0.12f, 0.4f), rgb(0.6f, 0.92f, 1.0f), (t - 0.52f) / 0.48f);
        Color l = light(p, d);
        // The light colour tints the chrome, with a 15% lift.
        return rgb(chrome.r * l.r * 1.15f, chrome.g * l.g * 1.15f, chrome.b * l.b * 1.15f);
    });
    return saveBmp(path, c, false);
}

}  // namespace

bool writePictures(const std::string& dir)
{
    // &= runs every writer even after one fails; the result is true only if all six succeed.
    bool ok = writeAsteroid(dir + "/Asteroids/Asteroid.bmp");
    ok &= writeNebula(dir + "/Background/nebula2000.bmp");
    ok &= writeEarthFar(dir + "/Background/earthfar.bmp");
    ok &= writeEarthNear(dir + "/Background/earthnear.bmp");
    ok &= writeNightSide(dir + "/Background/bg_level_small.bmp");
    ok &= writeTitle(dir + "/title/title.bmp");
    return ok;
}

}  // namespace art

/*
 * Paints the game's sprite tiles from shape functions and writes them as 256 x 256 sheets. Each
 * paint function draws one 32 x 32 tile in design units around kMid, filling shapes in painter's
 * order so later fills cover earlier ones. writeSheet gives each tile a fresh canvas, clear for
 * ordinary sprites and opaque black for additive ones. It then copies the tile into its slot,
 * eight slots to a row, and saves the sheet. writeSheets lists every sheet and its tiles, and
 * paintShip is also exported for the title picture.
 */
#include "tools/art/Sheets.h"

#include <cmath>
#include <functional>
#include <vector>

namespace art {

namespace {

// The sheet and the ordinary tiles start clear; additive tiles start on opaque black, which adds
// nothing when the game blends them.
const Color kClear = {0, 0, 0, 0};
const Color kBlack = {0, 0, 0, 1};
// Centre of a 32 x 32 tile: the glows measure their offsets from here, and paintShipAt turns the
// view about it.
const P kMid = {16, 16};

float dist(P a, P b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

// A light that shines by itself: bright core fading to `c` at the edge.
Paint lamp(P centre, float radius, Color c)
{
    // Pure white at the centre, reaching c at radius / 1.3 where clamp01 saturates, so the outer
    // rim is flat c; for radius 6.5 that is from 5 units out.
    return
        [=](P p, float) { return mix(rgb(1, 1, 1), c, clamp01(dist(p, centre) / radius * 1.3f)); };
}

Shape ring(P c, float r, float half)
{
    Shape s = circle(c, r);
    // |s| - half is negative only within half of the circle's edge, giving a band 2 * half wide;
    // ring(kMid, 13.3, 1.5) covers 11.8 to 14.8 from the centre.
    return [=](P p) { return std::fabs(s(p)) - half; };
}

// Shades a shape by its own geometry, so the bevel, rim and shine follow that shape's edges.
void litFill(Canvas& c, const Shape& s, Color base, float bevel, float rim = 1.0f,
             float shine = 0.5f)
{
    c.fill(s, lit(s, base, bevel, rim, shine));
}

// Additive tiles: a radial profile on black; zero well inside the tile edge.
void radialGlow(Canvas& c, const std::function<Color(float dx, float dy)>& f)
{
    // Adds the profile to the pixel already there and forces alpha to 1; on a tile started at
    // kBlack the result is the profile itself.
    c.each([&](P p, Color under) {
        Color add = f(p.x - kMid.x, p.y - kMid.y);
        return rgb(under.r + add.r, under.g + add.g, under.b + add.b, 1);
    });
}

float falloff(float r, float radius)
{
    // Quadratic from 1 at r = 0 down to 0 at the radius, and zero beyond it; r = 7 with radius 14
    // gives 0.25.
    return r >= radius ? 0.0f : (1.0f - r / radius) * (1.0f - r / radius);
}

// ---- Player ----

void paintShipAt(Canvas& c, float turn)
{
    // Rotates the view by turn about kMid at scale 1 before painting, so the ship is drawn in its
    // own unturned coordinates; the sheet uses 0, -20 and 20.
    c.view(P{0, 0}, 1, 1, turn, kMid);
    paintShip(c);
}

// ---- Particles, shots ----

void paintSpark(Canvas& c)
{
    radialGlow(c, [](float dx, float dy) {
        float r = std::sqrt(dx * dx + dy * dy);
        // A wide dim glow plus a tight bright one: at the centre k = 1.25, and at r = 5 only the
        // wide part is left, about 0.31.
        float k = falloff(r, 14.0f) * 0.75f + falloff(r, 5.0f) * 0.5f;
        return rgb(k, k, k * 0.95f);
    });
}

void paintWarpFlash(Canvas& c)
{
    radialGlow(c, [](float dx, float dy) {
        float r = std::sqrt(dx * dx + dy * dy);
        // A Gaussian core: r = 3 gives exp(-0.5), about 0.61.
        float core = std::exp(-r * r / 18.0f);
        float halo = falloff(r, 15.0f) * 0.35f;
        // Thin rays: the game draws this tile up to five units wide, wider than the view.
        float rays = (std::exp(-std::fabs(dy) * 2.5f) * falloff(std::fabs(dx), 15.0f) +
                      std::exp(-std::fabs(dx) * 2.5f) * falloff(std::fabs(dy), 15.0f)) *
                     0.3f;
        float k = core + halo + rays;
        // Blue slightly stronger than red, so the flash is tinted cool.
        return rgb(k * 0.85f, k * 0.92f, k);
    });
}

void paintBlasterBolt(Canvas& c)
{
    radialGlow(c, [](float dx, float dy) {
        // Distances are scaled per axis so 1 lands on an ellipse edge: the halo reaches 15 across
        // and 7 down, the core 12 across and 3 down.
        float halo =
            falloff(std::sqrt((dx / 15.0f) * (dx / 15.0f) + (dy / 7.0f) * (dy / 7.0f)), 1.0f);
        // The square root of the quadratic falloff is 1 - d, so the core fades linearly and stays
        // brighter towards its edge than the halo does.
        float core = std::sqrt(
            falloff(std::sqrt((dx / 12.0f) * (dx / 12.0f) + (dy / 3.0f) * (dy / 3.0f)), 1.0f));
        // The halo is weighted towards blue while the core adds equally to every channel.
        return rgb(halo * 0.3f + core, halo * 0.9f + core, halo * 1.4f + core);
    });
}

void paintTrail(Canvas& c)
{
    radialGlow(c, [](float dx, float dy) {
        float r = std::sqrt(dx * dx + dy * dy);
        // Same profile shape as the spark, but smaller and neutral grey.
        float k = falloff(r, 12.0f) * 0.8f + falloff(r, 4.0f) * 0.4f;
        return rgb(k, k, k);
    });
}

void paintEnemyShot(Canvas& c)
{
    std::vector<P> star;
    for (int i = 0; i < 8; ++i) {
        // Eight points 45 degrees apart, starting straight up because y grows downward; even
        // points reach 15 units and odd points reach 8.
        float a = i * 3.14159265f / 4.0f, r = (i % 2) ? 8.0f : 15.0f;
        star.push_back(P{kMid.x + r * std::sin(a), kMid.y - r * std::cos(a)});
    }
    // The inner points sit inside the radius-10 circle, so only the outer spikes stand out from a
    // round body.
    Shape body = unite(polygon(star), circle(kMid, 10.0f));
    litFill(c, body, rgb(1.0f, 0.32f, 0.08f), 4.0f, 1.0f, 0.3f);
    c.fill(circle(kMid, 6.5f), lamp(kMid, 6.5f, rgb(1.0f, 0.85f, 0.3f)));
}

void paintMissile(Canvas& c)
{
    // The exhaust is painted first so the fins and body cover its inner part; the lamp sits one
    // unit right of the ellipse's centre.
    c.fill(ellipse(P{4.5f, 16}, 3.8f, 2.2f), lamp(P{5.5f, 16}, 4.0f, rgb(1.0f, 0.55f, 0.1f)));
    Shape fins = mirroredY(polygon({{8, 13.5f}, {4.5f, 7.5f}, {8.5f, 7.5f}, {14, 13.5f}}), 16);
    litFill(c, fins, rgb(0.9f, 0.2f, 0.15f), 2.0f);
    Shape body = capsule(P{8.5f, 16}, P{23, 16}, 3.4f);
    litFill(c, body, rgb(0.9f, 0.92f, 0.95f), 3.4f);
    Shape nose = polygon({{22, 12.6f}, {30.5f, 16}, {22, 19.4f}});
    litFill(c, nose, rgb(0.95f, 0.2f, 0.15f), 3.0f);
    // The band is clipped to the body so it never shows past the hull's outline.
    c.fill(intersect(box(P{13, 16}, 1.0f, 4.0f), body), rgb(0.8f, 0.15f, 0.1f));
}

void paintPickup(Canvas& c)
{
    Shape orb = circle(kMid, 12.5f);
    // Rim 0 and high shine give a glossy orb without a dark edge.
    litFill(c, orb, rgb(0.2f, 0.45f, 1.0f), 12.5f, 0.0f, 0.9f);
    Shape band = ring(kMid, 13.3f, 1.5f);
    litFill(c, band, rgb(1.0f, 0.78f, 0.25f), 1.5f, 0.6f);
    // The letter P: a stem and a bowl.
    P top = {12.5f, 9.5f}, mid = {12.5f, 16.5f};
    // The ring centred at y 13 with radius 3.5 meets the bars at y 9.5 and 16.5; the box keeps
    // only the part to the right.
    Shape bowl = intersect(ring(P{17, 13}, 3.5f, 1.5f), box(P{22, 13}, 5.0f, 6.0f));
    Shape letter = unite(unite(capsule(top, P{12.5f, 23}, 1.6f), capsule(top, P{17, 9.5f}, 1.6f)),
                         unite(capsule(mid, P{17, 16.5f}, 1.6f), bowl));
    c.fill(letter, lit(letter, rgb(1, 1, 0.9f), 1.6f, 0.0f, 0.2f));
}

// ---- Enemies ----

void paintCrawler(Canvas& c)  // a shelled bug, walking left
{
    Color leg = rgb(0.15f, 0.38f, 0.12f);
    // Each leg is hip, knee and foot; every foot ends at y 29.3, so the three stand on one line.
    P knees[3][3] = {{{11, 21}, {7, 25.5f}, {8, 29.3f}},
                     {{18, 22}, {16.5f, 26}, {18.5f, 29.3f}},
                     {{25, 20}, {27.5f, 25}, {28.5f, 29.3f}}};
    // Legs come before the shell so the shell covers the hips.
    for (auto& k : knees) {
        Shape s = unite(capsule(k[0], k[1], 1.4f), capsule(k[1], k[2], 1.2f));
        litFill(c, s, leg, 1.4f, 0.7f);
    }
    Shape spikes = unite(unite(polygon({{11, 9}, {13.5f, 2.5f}, {16.5f, 8}}),
                               polygon({{17.5f, 8}, {21, 1.5f}, {23.5f, 8.5f}})),
                         polygon({{24, 10}, {29, 5}, {28.5f, 12}}));
    litFill(c, spikes, rgb(0.85f, 0.85f, 0.3f), 2.0f);
    Shape shell = ellipse(P{18.5f, 15.5f}, 11.5f, 8.5f);
    litFill(c, shell, rgb(0.35f, 0.8f, 0.22f), 6.0f, 1.0f, 0.6f);
    // The dark stripes are clipped to an ellipse one unit smaller than the shell, so they stop
    // just inside its edge.
    for (float x : {14.5f, 20.0f, 25.0f})
        c.fill(intersect(capsule(P{x, 7}, P{x + 1.5f, 24}, 0.6f),
                         ellipse(P{18.5f, 15.5f}, 10.5f, 7.5f)),
               rgb(0.12f, 0.32f, 0.1f));
    Shape jaw =
        unite(capsule(P{4.5f, 20}, P{2.5f, 23}, 1.2f), capsule(P{2.5f, 23}, P{4.5f, 25}, 1.0f));
    litFill(c, jaw, rgb(0.95f, 0.9f, 0.7f), 1.2f, 0.6f);
    Shape head = circle(P{7.5f, 17.5f}, 5.8f);
    litFill(c, head, rgb(0.25f, 0.62f, 0.18f), 5.8f, 1.0f, 0.4f);
    // The eye glows, with its lamp set slightly up and left of the circle.
    c.fill(circle(P{5.2f, 16}, 2.0f), lamp(P{4.6f, 15.4f}, 2.0f, rgb(1.0f, 0.15f, 0.1f)));
}

void paintSpaceFlyer(Canvas& c)  // a dart with its nose to the left
{
    Shape hull = polygon({{1.5f, 16},
                          {10, 11},
                          {21, 10},
                          {29.5f, 5.5f},
                          {26.5f, 13},
                          {30, 16},
                          {26.5f, 19},
                          {29.5f, 26.5f},
                          {21, 22},
                          {10, 21}});
    litFill(c, hull, rgb(1.0f, 0.72f, 0.12f), 3.5f);
    Shape stripe = polygon({{12, 18.5f}, {24, 18.5f}, {27, 21.5f}, {13, 20.5f}});
    // The stripe is clipped to the hull so it cannot stick out past the outline.
    c.fill(intersect(stripe, hull), rgb(0.75f, 0.22f, 0.08f));
    Shape canopy = ellipse(P{10.5f, 15}, 4.5f, 2.4f);
    litFill(c, canopy, rgb(0.35f, 0.15f, 0.55f), 2.4f, 0.6f, 1.0f);
    // The engine glow sits at the tail end, x = 28.
    c.fill(circle(P{28, 16}, 2.0f), lamp(P{28.5f, 16}, 2.0f, rgb(1.0f, 0.5f, 0.1f)));
}

void paintUfo(Canvas& c, int frame)  // lights chase round the rim, one step per frame
{
    // The circle is clipped by a box so only its upper part forms the dome.
    Shape dome = intersect(ellipse(P{16, 15.5f}, 7.5f, 7.5f), box(P{16, 12}, 9, 6));
    litFill(c, dome, rgb(0.35f, 0.95f, 0.55f), 6.0f, 0.8f, 1.0f);
    Shape saucer = ellipse(P{16, 19}, 14.5f, 5.2f);
    litFill(c, saucer, rgb(0.72f, 0.74f, 0.8f), 4.0f, 1.0f, 0.7f);
    c.fill(intersect(ellipse(P{16, 19.8f}, 13.5f, 1.4f), saucer), rgb(0.25f, 0.26f, 0.32f));
    const float xs[6] = {5, 9.5f, 14, 18, 22.5f, 27};
    for (int i = 0; i < 6; ++i) {
        // The + 4 keeps the left operand non-negative for frames 0 to 3. Frame 0 lights lights 0
        // and 4, and frame 1 lights 1 and 5, so the lit pair steps right each frame.
        bool on = (i + 4 - frame) % 4 == 0;
        Color lightColour = (i % 2) ? rgb(1.0f, 0.3f, 0.2f) : rgb(1.0f, 0.85f, 0.2f);
        c.fill(circle(P{xs[i], 19.8f}, 1.5f),
               on ? lamp(P{xs[i], 19.8f}, 1.5f, lightColour) : solid(shade(lightColour, 0.3f)));
    }
    // The beam's alpha rises with the frame: 0.5, 0.65, 0.8 and 0.95 for frames 0 to 3.
    c.fill(ellipse(P{16, 24}, 4.0f, 1.2f), solid(rgb(0.3f, 0.9f, 1.0f, 0.5f + 0.15f * frame)));
}

void paintRed(Canvas& c)  // an interceptor seen from above, nose to the left
{
    Shape hull = polygon({{1.5f, 16},
                          {12, 11},
                          {19, 4},
                          {26, 2.5f},
                          {24, 10},
                          {30, 13},
                          {30, 19},
                          {24, 22},
                          {26, 29.5f},
                          {19, 28},
                          {12, 21}});
    litFill(c, hull, rgb(0.9f, 0.13f, 0.1f), 3.0f);
    c.fill(mirroredY(capsule(P{15.5f, 9.5f}, P{23, 5}, 1.0f), 16), rgb(0.3f, 0.05f, 0.05f));
    c.fill(box(P{28.5f, 16}, 1.8f, 2.6f), rgb(0.2f, 0.2f, 0.22f));
    // Engine glow on the right, the tail end, since the nose points left.
    c.fill(ellipse(P{30, 16}, 1.2f, 1.8f), lamp(P{30, 16}, 1.5f, rgb(1.0f, 0.55f, 0.1f)));
    Shape eye = ellipse(P{11, 16}, 3.8f, 2.0f);
    c.fill(eye, lamp(P{10, 15.4f}, 3.8f, rgb(1.0f, 0.8f, 0.15f)));
}

void paintStarMine(Canvas& c)
{
    for (int i = 0; i < 8; ++i) {
        // co = -cos(a) makes i = 0 point up. The base corners l and r sit 5 units out, each offset
        // 3.4 to either side, and long and short spikes alternate.
        float a = i * 3.14159265f / 4.0f, s = std::sin(a), co = -std::cos(a);
        float len = (i % 2) ? 12.5f : 15.5f;
        P tip = {kMid.x + s * len, kMid.y + co * len};
        P l = {kMid.x + s * 5 - co * 3.4f, kMid.y + co * 5 + s * 3.4f};
        P r = {kMid.x + s * 5 + co * 3.4f, kMid.y + co * 5 - s * 3.4f};
        Shape spike = polygon({l, tip, r});
        litFill(c, spike, rgb(0.7f, 0.72f, 0.78f), 2.0f, 0.7f);
        // The red tip covers only the part of each spike within 4.5 of its point.
        Shape point = intersect(spike, circle(tip, 4.5f));
        litFill(c, point, rgb(1.0f, 0.25f, 0.12f), 1.5f, 0.0f, 0.8f);
    }
    Shape core = circle(kMid, 7.5f);
    litFill(c, core, rgb(0.4f, 0.41f, 0.48f), 7.5f, 1.0f, 0.7f);
    c.fill(ring(kMid, 5.4f, 0.7f), rgb(0.95f, 0.8f, 0.15f));
    // The lamp is offset up and left of the core circle, so the bright spot is off-centre.
    c.fill(circle(kMid, 3.0f), lamp(P{15.2f, 15.2f}, 3.0f, rgb(1.0f, 0.2f, 0.1f)));
}

const Color kSnake = {0.55f, 0.22f, 0.8f, 1};
const Color kGold = {1.0f, 0.76f, 0.25f, 1};

void paintSnakeHead(Canvas& c)  // seen from above, jaws to the left
{
    Shape horns = mirroredY(polygon({{21, 7.5f}, {30, 2.5f}, {27.5f, 10}}), 16);
    litFill(c, horns, kGold, 2.0f);
    Shape skull = unite(ellipse(P{20, 16}, 10, 10.5f),
                        polygon({{1.5f, 16}, {7, 9.5f}, {15, 7}, {15, 25}, {7, 22.5f}}));
    litFill(c, skull, kSnake, 5.0f, 1.0f, 0.6f);
    for (float x : {17.0f, 22.5f})  // chevrons of darker scales, pointing the way it bites
        c.fill(intersect(mirroredY(capsule(P{x, 16}, P{x + 5, 10.5f}, 1.1f), 16), skull),
               shade(kSnake, 0.45f));
    // A dark wedge for the open jaws, from the snout point at x 1.5 back to x 11.
    c.fill(polygon({{1.5f, 16}, {11, 13.6f}, {11, 18.4f}}), rgb(0.4f, 0.02f, 0.08f));
    // Two eyes placed symmetrically about y 16, each with a slit pupil 0.7 wide drawn over the
    // glow.
    for (float y : {10.5f, 21.5f}) {
        c.fill(ellipse(P{12, y}, 3.4f, 2.3f),
               lamp(P{11.4f, y - 0.4f}, 3.4f, rgb(0.6f, 1.0f, 0.2f)));
        c.fill(ellipse(P{12, y}, 0.7f, 1.9f), rgb(0.05f, 0.15f, 0.05f));
    }
}

void paintSnakeBody(Canvas& c)  // drawn unturned, so it is round
{
    Shape plate = circle(kMid, 13.5f);
    litFill(c, plate, kSnake, 13.5f, 1.0f, 0.6f);
    // Filled with lit on its own shape, the same as litFill would do.
    c.fill(ring(kMid, 8.5f, 1.3f), lit(ring(kMid, 8.5f, 1.3f), kGold, 1.3f, 0.4f));
    Shape boss = circle(kMid, 4.0f);
    litFill(c, boss, shade(kSnake, 0.6f), 4.0f, 0.6f);
}

void paintSnakeTail(Canvas& c)  // attached at the left, tapering to a sting at the right
{
    // A round base at the attached end merged with a triangle tapering to x 29.
    Shape tail = unite(circle(P{9.5f, 16}, 8.5f), polygon({{8, 7.6f}, {29, 16}, {8, 24.4f}}));
    litFill(c, tail, kSnake, 4.5f, 1.0f, 0.6f);
    // The gold bands are clipped to the tail so they follow its taper.
    for (float x : {13.0f, 18.0f})
        c.fill(intersect(box(P{x, 16}, 0.8f, 10), tail), shade(kGold, 0.85f));
    Shape sting = polygon({{21, 13}, {31, 16}, {21, 19}});
    litFill(c, sting, kGold, 2.0f, 0.6f);
}

// frame is the slot index in the sheet, additive picks the black background, and paint draws the
// tile.
struct Tile {
    int frame;
    bool additive;
    std::function<void(Canvas&)> paint;
};

bool writeSheet(const std::string& path, const std::vector<Tile>& tiles)
{
    Canvas sheet(256, 256, kClear);
    for (const Tile& t : tiles) {
        // A fresh canvas for each tile keeps one sprite's painting out of its neighbours' slots.
        Canvas tile(32, 32, t.additive ? kBlack : kClear);
        t.paint(tile);
        // The slot is 8 per row: frame 11 lands at x = 96, y = 32.
        sheet.blit(tile, (t.frame % 8) * 32, (t.frame / 8) * 32);
    }
    return saveBmp(path, sheet, true);
}

}  // namespace

// Paints back to front: the far wing, then the hull with its nose at x 31, the stripe and canopy,
// the near wing over the hull, then the nozzle and exhaust glow at the left.
void paintShip(Canvas& c)
{
    Color hull = rgb(0.86f, 0.89f, 0.94f), blue = rgb(0.2f, 0.45f, 1.0f);
    Shape farWing = polygon({{8.5f, 13.5f}, {16.5f, 13.5f}, {11, 5.5f}, {7, 5.5f}});
    litFill(c, farWing, shade(blue, 0.7f), 2.0f);
    Shape body = polygon({{31, 17.5f},
                          {26, 15.2f},
                          {20, 13.2f},
                          {12, 12.4f},
                          {5, 12.4f},
                          {2.5f, 13.5f},
                          {2.5f, 20.5f},
                          {6, 21},
                          {20, 21},
                          {27, 19.6f}});
    litFill(c, body, hull, 3.5f, 1.0f, 0.7f);
    // The stripe is clipped to the hull so it follows the body's outline.
    c.fill(intersect(polygon({{7, 16.6f}, {28, 17.4f}, {27, 18.6f}, {7, 18.8f}}), body), blue);
    Shape canopy = intersect(ellipse(P{19.5f, 14}, 5.4f, 2.9f), box(P{19.5f, 12}, 6, 3.1f));
    litFill(c, canopy, rgb(0.4f, 0.85f, 1.0f), 2.5f, 0.7f, 1.0f);
    Shape nearWing = polygon({{8.5f, 19.5f}, {19.5f, 19.5f}, {12.5f, 28.5f}, {7.5f, 28.5f}});
    litFill(c, nearWing, blue, 2.0f);
    c.fill(box(P{3.5f, 17}, 2.2f, 3.2f, 0.5f), rgb(0.3f, 0.32f, 0.38f));
    c.fill(ellipse(P{2.2f, 17}, 1.4f, 2.3f), lamp(P{2, 17}, 1.6f, rgb(1.0f, 0.55f, 0.15f)));
}

bool writeSheets(const std::string& dir)
{
    using C = Canvas;
    // &= keeps going after a failed sheet, so every sheet is still attempted and the result is
    // false if any one failed.
    bool ok = true;
    ok &= writeSheet(dir + "/Ships/Ship.bmp", {{0, false, [](C& c) { paintShipAt(c, 0); }},
                                               {1, false, [](C& c) { paintShipAt(c, -20); }},
                                               {2, false, [](C& c) { paintShipAt(c, 20); }}});
    ok &= writeSheet(dir + "/Particles/Particles.bmp",
                     {{0, true, paintSpark}, {1, true, paintWarpFlash}});
    ok &= writeSheet(dir + "/Projectiles/Bullets.bmp", {{0, true, paintBlasterBolt},
                                                        {1, false, paintEnemyShot},
                                                        {2, true, paintTrail},
                                                        {3, false, paintMissile}});
    ok &= writeSheet(dir + "/pickups/pickups.bmp", {{0, false, paintPickup}});
    ok &= writeSheet(dir + "/enemies/crawler.bmp", {{0, false, paintCrawler}});
    ok &= writeSheet(dir + "/enemies/spaceflyer.bmp", {{0, false, paintSpaceFlyer}});
    ok &= writeSheet(dir + "/enemies/red.bmp", {{0, false, paintRed}});
    ok &= writeSheet(dir + "/enemies/starmine.bmp", {{0, false, paintStarMine}});
    std::vector<Tile> ufo;
    for (int f = 0; f < 4; ++f)
        ufo.push_back({f, false, [f](C& c) { paintUfo(c, f); }});
    ok &= writeSheet(dir + "/enemies/UFO.bmp", ufo);
    ok &= writeSheet(
        dir + "/enemies/snakeboss.bmp",
        {{0, false, paintSnakeHead}, {1, false, paintSnakeBody}, {2, false, paintSnakeTail}});
    return ok;
}

}  // namespace art

#include "bench/Census.h"

#include <algorithm>
#include <cmath>

#include "shell/Game.h"
#include "world/SnakeBoss.h"

namespace bench {

namespace {

// Half the view in world units: the view transform shows x within 4/3 and
// y within 1 of the camera.
const double kViewHalfWidth = 4.0 / 3.0;
const double kViewHalfHeight = 1.0;

// How much of a w x h box centred on (x, y) lies in the view, as a
// fraction of the view. Turned quads are taken unturned: an estimate.
double shareOfView(const Vec2& camera, float x, float y, float w, float h)
{
    const double left = std::max((double)x - w / 2.0, camera.x - kViewHalfWidth);
    const double right = std::min((double)x + w / 2.0, camera.x + kViewHalfWidth);
    const double bottom = std::max((double)y - h / 2.0, camera.y - kViewHalfHeight);
    const double top = std::min((double)y + h / 2.0, camera.y + kViewHalfHeight);
    if (right <= left || top <= bottom)
        return 0.0;
    return (right - left) * (top - bottom) / (4.0 * kViewHalfWidth * kViewHalfHeight);
}

// Whether a quad centred on (x, y), w by h and turned any way, may touch
// the view.
bool mayBeInView(const Vec2& camera, float x, float y, float w, float h)
{
    const double r = 0.5 * std::sqrt((double)w * w + (double)h * h);
    return std::fabs(x - camera.x) <= kViewHalfWidth + r &&
           std::fabs(y - camera.y) <= kViewHalfHeight + r;
}

double additiveShare(const Vec2& camera, const Particle* p)
{
    if (p->delay > 0.0f)
        return 0.0;
    return shareOfView(camera, p->pos.x, p->pos.y, p->width, p->height);
}

}  // namespace

Census takeCensus(Game& game)
{
    Census c;
    const Vec2 camera = game.ship.cameraPosition();
    c.clock = game.schedule.clock;
    c.enemies = game.enemies.count;
    c.projectiles = game.projectiles.count;
    c.effects = game.effects.count;
    c.pickups = game.pickups.count;
    c.flashesInView = 0;
    c.snakes = false;
    c.additiveScreens = 0.0;
    c.quads = 0;
    c.quadsInView = 0;
    auto countQuad = [&c, &camera](float x, float y, float w, float h) {
        ++c.quads;
        if (mayBeInView(camera, x, y, w, h))
            ++c.quadsInView;
    };

    const float* t = game.background.thresholds;
    const float clock = c.clock;
    // Two layers for the ten clock units after each of the first three
    // thresholds, one otherwise.
    c.backgroundLayers = 1;
    for (int k = 0; k < 3; ++k) {
        if (!(clock < t[k]) && clock < t[k + 1] && clock < t[k] + 10.0f)
            c.backgroundLayers = 2;
    }

    for (const Particle* p = game.effects.first; p != nullptr; p = p->next) {
        const double share = additiveShare(camera, p);
        c.additiveScreens += share;
        if (p->frame == 1 && share > 0.0)
            ++c.flashesInView;
        if (!(p->delay > 0.0f))
            countQuad(p->pos.x, p->pos.y, p->width, p->height);
    }
    if (clock < t[0]) {
        for (const Particle* p = game.asteroids.first; p != nullptr; p = p->next) {
            c.additiveScreens += additiveShare(camera, p);
            countQuad(p->pos.x, p->pos.y, p->width, p->height);
        }
    }
    // Enemy shots and missiles are alpha-blended; shots and trails are not.
    for (const Projectile* p = game.projectiles.first; p != nullptr; p = p->next) {
        if (!p->hasType(ProjectileType::EnemyShot) && !p->hasType(ProjectileType::HomingMissile))
            c.additiveScreens += additiveShare(camera, p);
        countQuad(p->pos.x, p->pos.y, p->width, p->height);
    }
    for (const Enemy* e = game.enemies.first; e != nullptr; e = e->next) {
        const bool snake = e->kind == EnemyKind::SnakePair || e->kind == EnemyKind::SmallSnake;
        c.snakes = c.snakes || snake;
        if (e->delay > 0.0f)
            continue;
        if (!snake) {
            countQuad(e->pos.x, e->pos.y, e->width, e->height);
            continue;
        }
        // Tail, every fourth body point, head.
        const SnakeBoss* s = static_cast<const SnakeBoss*>(e);
        const int n = s->segmentCount;
        countQuad(s->trail[n - 1].x, s->trail[n - 1].y, e->width, e->height);
        for (int i = n - 4; i >= 2; --i) {
            if (i % 4 == 0)
                countQuad(s->trail[i].x, s->trail[i].y, e->width, e->height);
        }
        countQuad(s->trail[0].x, s->trail[0].y, e->width * 1.2f, e->height * 1.2f);
    }
    for (const Pickup* k = game.pickups.first; k != nullptr; k = k->next)
        countQuad(k->pos.x, k->pos.y, k->size, k->size);
    countQuad(game.ship.pos.x, game.ship.pos.y, 0.1f, 0.1f);
    return c;
}

}  // namespace bench

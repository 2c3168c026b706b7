#include "shell/Radar.h"

#include <alleggl.h>

#include "world/EnemyManager.h"
#include "world/PlayerShip.h"

namespace {

// The box shows the world at this fraction of its size.
const double kMapScale = 0.05;
const double kHalfMapScale = 0.025;
// The view is about 2.67 x 2 units; the box keeps this far inside it.
const double kMargin = 0.05;

}  // namespace

// The three pointers start null so that nothing reads indeterminate values
// before the wiring gives them.
Radar::Radar()
    : bounds(nullptr), player(nullptr), enemies(nullptr), centre(0.0f, 0.75f), scale(1.0f, 1.0f)
{
}

Radar::~Radar() {}

void Radar::place(float fx, float fy)
{
    // At fx 0 the left edge lies at -1.285, at fx 1 the right edge at 1.285;
    // at fy 0 the bottom edge at -0.95, at fy 1 the top edge at 0.95.
    const double s = (double)scale.x * bounds->width;
    centre.x = (float)((2.57f - kMapScale * s) * fx - 1.335f + kHalfMapScale * s + kMargin);
    const double t = (double)bounds->height * scale.y;
    centre.y = (float)((1.9 - kMapScale * t) * fy - 1.0 + kHalfMapScale * t + kMargin);
}

void Radar::plot(float x, float y)
{
    // (0, 0) lands on the box's bottom-left corner, (width, height) on its
    // top-right one.
    const double rx = x * kMapScale - bounds->width * kHalfMapScale;
    const double ry = y * kMapScale - bounds->height * kHalfMapScale;
    glVertex2f((float)(rx * scale.x + centre.x), (float)(ry * scale.y + centre.y));
}

void Radar::draw()
{
    const float hx = (float)(kHalfMapScale * bounds->width * scale.x);
    const float hy = (float)(kHalfMapScale * bounds->height * scale.y);
    const float left = (float)((double)centre.x - hx);
    const float right = (float)((double)centre.x + hx);
    const float top = (float)((double)centre.y + hy);
    const float bottom = (float)((double)centre.y - hy);

    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);

    glColor3f(0.0f, 0.0f, 0.0f);
    glBegin(GL_QUADS);
    glVertex2f(left, top);
    glVertex2f(right, top);
    glVertex2f(right, bottom);
    glVertex2f(left, bottom);
    glEnd();

    // Top, right, bottom and left edges.
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_LINES);
    glVertex2f(left, top);
    glVertex2f(right, top);
    glVertex2f(right, top);
    glVertex2f(right, bottom);
    glVertex2f(right, bottom);
    glVertex2f(left, bottom);
    glVertex2f(left, bottom);
    glVertex2f(left, top);
    glEnd();

    // Every listed enemy, warming up or not.
    glColor3f(1.0f, 0.5f, 0.5f);
    glPointSize(2.0f);
    glBegin(GL_POINTS);
    for (Enemy* e = enemies->first; e != nullptr; e = e->next)
        plot(e->pos.x, e->pos.y);
    glEnd();

    // The ship last, over any enemy at the same place, whatever its life.
    glColor3f(1.0f, 1.0f, 1.0f);
    glPointSize(2.0f);
    glBegin(GL_POINTS);
    plot(player->pos.x, player->pos.y);
    glEnd();

    glPointSize(1.0f);
}

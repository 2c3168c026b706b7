#include "world/StarField.h"
#include "engine/IntrusiveList.h"

#include <cstdlib>
#include <new>

// `bounds` starts null so that nothing reads an indeterminate pointer before
// the wiring gives it.
StarField::StarField() : first(nullptr), last(nullptr), count(0), bounds(nullptr) {}

StarField::~StarField() {}

void StarField::addStar()
{
    // As with every list of the game, a node that cannot be allocated is
    // left out rather than ending the game.
    Star* star = new (std::nothrow) Star;
    if (star == nullptr)
        return;

    star->worldWidth = bounds->width;
    star->worldHeight = bounds->height;
    // Three rand values in this order: x, y, level. Each position is a
    // thousandth step of the world, 0 to 0.999 of its size.
    star->x = (float)((rand() % 1000) * (double)star->worldWidth * 0.001);
    star->y = (float)((rand() % 1000) * (double)star->worldHeight * 0.001);
    const float level = (float)((rand() % 1000) * 0.001);
    for (int i = 0; i < 4; ++i)
        star->brightness[i] = level;

    appendNode(first, last, count, star);
}

void StarField::addStars(int n)
{
    for (int i = 0; i < n; ++i)
        addStar();
}

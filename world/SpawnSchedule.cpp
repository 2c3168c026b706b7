#include "world/SpawnSchedule.h"
#include "engine/IntrusiveList.h"

#include <new>

#include "world/EnemyManager.h"

SpawnEvent::SpawnEvent() : kind(0), pos(0.0f, 0.0f), time(0.0f), next(nullptr), prev(nullptr) {}

void SpawnEvent::unlinkAndDelete()
{
    unlinkNode(this);
    delete this;
}

// The clock is set by the round set-up before its first use.
SpawnSchedule::SpawnSchedule()
    : first(nullptr), last(nullptr), enemies(nullptr), count(0), clock(0.0f)
{
}

void SpawnSchedule::add(int kind, Vec2 pos, float time)
{
    // A failed allocation loses the entry and keeps the list whole.
    SpawnEvent* e = new (std::nothrow) SpawnEvent();
    if (e == nullptr)
        return;
    e->time = time;
    e->kind = kind;
    e->pos = pos;
    appendNode(first, last, count, e);
}

void SpawnSchedule::update(float dt)
{
    // 0.02 per update at the fixed step: 50 updates per clock unit.
    clock = static_cast<float>(clock + static_cast<double>(dt) * 0.2f);

    // Every entry that has come due fires now, in list order (the list is
    // not sorted by time), and the walk never stops early.
    walkRemoving(first, last, count, [this](SpawnEvent* e) {
        if (!(e->time <= clock))
            return false;
        enemies->spawn(e->kind, e->pos.x, e->pos.y);
        return true;
    });
}

void SpawnSchedule::clear()
{
    clearNodes(first, last, count);
}

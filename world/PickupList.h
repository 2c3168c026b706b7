#ifndef VEXMOOR_WORLD_PICKUPLIST_H
#define VEXMOOR_WORLD_PICKUPLIST_H

#include "engine/SpriteBank.h"
#include "engine/Vec2.h"

class ParticleList;

// A power-up dropped where an enemy died: it bobs in place until it expires or
// the ship touches it.
class Pickup {
public:
    Vec2 pos;
    Vec2 vel;     // its y is replaced by the bob at every update
    Vec2 force;   // cleared at every update
    int type;     // always 0, the power pickup
    float life;   // time units left; removed at 0 or below
    float size;   // full width and height of box and sprite
    float phase;  // bob angle in radians
    Pickup* next;
    Pickup* prev;

    Pickup();
    ~Pickup();

    void update(float dt);
    // Relinks the neighbours and frees the pickup; the list moves its own
    // first/last off it beforehand.
    void unlinkAndDelete();
};

// Every pickup of the round, in order of creation, with the pickup sheet.
class PickupList {
public:
    Pickup* first;
    Pickup* last;
    SpriteBank sprites;       // "./pickups/pickups.bmp"; every pickup shows frame 0
    ParticleList* particles;  // receives the sparkles; set by main
    int count;

    PickupList();
    // Destroys the sheet only; pickups still listed are left to process exit.
    ~PickupList();

    void add(int type, float x, float y, float life);
    // Draws every pickup; one rand value each, and two more when it sparkles.
    void draw();
    void update(float dt);
    void clear();

private:
    PickupList(const PickupList&);
    PickupList& operator=(const PickupList&);
};

#endif

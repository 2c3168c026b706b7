#ifndef VEXMOOR_WORLD_PROJECTILEMANAGER_H
#define VEXMOOR_WORLD_PROJECTILEMANAGER_H

#include "engine/Bounds.h"
#include "engine/SpriteBank.h"
#include "world/Projectile.h"

// Owns every projectile in flight: one intrusive list in order of creation,
// the bullet sheet they all draw from, and the trail particles that shots and
// missiles leave behind.
class ProjectileManager {
public:
    Projectile* first;
    Projectile* last;
    Bounds* bounds;  // set by the wiring; handed to every projectile
    SpriteBank sprites;
    int count;

    // Loads "./Projectiles/Bullets.bmp".
    ProjectileManager();
    // Destroys the sheet only; projectiles still listed are left to process exit.
    ~ProjectileManager();

    // Creates one projectile of the description's type (0 to 3) and appends it.
    void add(ProjectileSpec desc);
    // Moves every projectile, lays trails and removes the dead; trails laid
    // during the walk are reached by the same walk.
    void update(float dt);
    void draw();
    void clear();
    // At most one trail particle behind a blaster shot or a missile.
    void emitTrail(Projectile* p);

private:
    ProjectileManager(const ProjectileManager&);
    ProjectileManager& operator=(const ProjectileManager&);
};

#endif

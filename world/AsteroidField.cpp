#include "world/AsteroidField.h"

#include <cstdlib>

#include "engine/Bounds.h"

namespace {

// rand values are taken modulo this, so each is 0 to 32766.
const int kRandRange = 32767;

}  // namespace

AsteroidField::AsteroidField() : ParticleList()
{
    // A missing picture is reported by the bank; the asteroids then show
    // whatever slot 0 holds.
    sprites.add("./Asteroids/Asteroid.bmp");
}

// The list's own destructor: the asteroids are left to process exit.
AsteroidField::~AsteroidField() {}

void AsteroidField::spawn(int n)
{
    for (int i = 0; i < n; ++i) {
        // Six rand values per asteroid, in this order.
        const float size = (float)((rand() % kRandRange) * 2.4414808e-6);         // 0.08 / 32767
        const float velX = (float)((rand() % kRandRange) * 1.2207404e-6 - 0.02);  // 0.04 / 32767
        const float velY = (float)((rand() % kRandRange) * 6.103702e-7 - 0.01);   // 0.02 / 32767
        const float posX = (float)((rand() % kRandRange) * (double)bounds->width * 3.051851e-5);
        const float posY = (float)((rand() % kRandRange) * (double)bounds->height * 3.051851e-5);
        const float spin = (float)((rand() % kRandRange) * 0.0006103702);  // 20 / 32767

        // White and ageless, as opaque as it is large, of constant size and
        // drifting for ever: no removal test of the list ever holds for it,
        // unless its size is 0.
        ParticleSpec desc =
            effectParticle(Vec2(posX, posY), Vec2(velX, velY), 1.0f, 1.0f, 1.0f,
                           (float)(size * 10.0), 0.0f, 0.0f, 0.0f, 0.0f, 100.0f, size, 0.0f);
        desc.decay = 0.0f;
        desc.spin = spin;
        desc.wrap = 1;
        emit(desc);
    }
}

#include "engine/Trig.h"

#include <allegro.h>

#include <cmath>

float fixedSinDeg(int degrees)
{
    // 0.711111 is a double on purpose: the product is formed in double
    // precision before ftofix rounds it to 16.16 fixed point.
    fixed angle = ftofix(degrees * 0.711111);
    return fixsin(angle) / 65536.0f;
}

float fixedCosDeg(int degrees)
{
    fixed angle = ftofix(degrees * 0.711111);
    return fixcos(angle) / 65536.0f;
}

Vec2 fixedVelocity(int degrees, float speed)
{
    return Vec2(speed * fixedSinDeg(degrees), speed * fixedCosDeg(degrees));
}

float directionDegrees(double dx, double dy)
{
    if (dx == 0.0 && dy == 0.0)
        return 0.0f;  // 0 / 0 has no direction; a NaN here would reach glRotatef
    // With dx 0 the quotient is +-infinity and atan gives +-pi/2.
    return (float)(std::atan(dy / dx) * 180.0 / 3.14);
}

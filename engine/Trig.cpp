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

float directionDegrees(float dx, float dy)
{
    if (dx == 0.0f && dy == 0.0f)
        return 0.0f;  // 0 / 0 has no direction; a NaN here would reach glRotatef
    // The quotient is a single-precision division of the two floats (with dx 0
    // it is +-infinity and atan gives +-pi/2); atan and the conversion with pi
    // taken as 3.14 run in double precision and the angle is stored as single.
    float ratio = dy / dx;
    return (float)(std::atan((double)ratio) * 180.0 / 3.14);
}

#ifndef VEXMOOR_ENGINE_TRIG_H
#define VEXMOOR_ENGINE_TRIG_H

#include "engine/Vec2.h"

// Angle helpers shared by the effect emitters and the sprites that turn along
// a direction.
//
// The fixed-point pair goes through Allegro's table sine and cosine, so every
// caller gets bit-for-bit the same values: whole degrees are turned into
// Allegro's 256-step angle with ftofix(degrees * 0.711111) (a double constant,
// a rounded 256/360), fixsin/fixcos are taken and the result is divided by
// 65536 as a float. Callers put the sine on x and the cosine on y, so 0 degrees
// points up (+y) and 90 degrees to +x.
float fixedSinDeg(int degrees);
float fixedCosDeg(int degrees);
// (speed x fixed sine, speed x fixed cosine): a velocity of that speed
// pointing `degrees` clockwise from up.
Vec2 fixedVelocity(int degrees, float speed);

// The sprite angle of a direction (dx, dy): atan(dy / dx) in degrees, converted
// with pi taken as 3.14 (x 180 / 3.14), all in double precision and stored as
// single. The components are taken in double so that a caller can hand over
// differences it formed in double. No 180 is added here; each caller adds its
// own by its own sign test. With dx exactly 0 the quotient is +-infinity and
// the result about +-90.05 by the sign of dy. With dx and dy both exactly 0 the
// quotient would be NaN, which would then spread through every rotation drawn
// with it, so 0 is returned for that case.
float directionDegrees(double dx, double dy);

#endif

#ifndef VEXMOOR_ENGINE_VEC2_H
#define VEXMOOR_ENGINE_VEC2_H

// Two single-precision floats: every position, velocity, force and aim
// direction of the game. Deliberately small: no unary minus, no -=, no dot
// product, no normalisation; callers combine the operations below.
class Vec2 {
public:
    float x;
    float y;

    Vec2();
    Vec2(float x, float y);

    Vec2 operator+(Vec2 other) const;
    Vec2 operator-(Vec2 other) const;
    Vec2 operator*(float s) const;
    // Division multiplies by the reciprocal, formed once: every integration
    // step divides force by mass this way, so the last bit matters.
    Vec2 operator/(float s) const;

    Vec2& operator+=(Vec2 other);
    Vec2& operator*=(float s);
    Vec2& operator/=(float s);

    float length() const;
    float distance(Vec2 other) const;
};

#endif

#ifndef VEXMOOR_ENGINE_VEC2_H
#define VEXMOOR_ENGINE_VEC2_H

#include <cmath>

// Two single-precision floats: every position, velocity, force and aim
// direction of the game. Deliberately small: no unary minus, no -=, no dot
// product, no normalisation; callers combine the operations below. Every
// operation works in single precision. They are defined here, inline, because
// the collision and homing loops call them for every pair of objects in every
// update.
class Vec2 {
public:
    float x;
    float y;

    Vec2() : x(0.0f), y(0.0f) {}
    Vec2(float x_, float y_) : x(x_), y(y_) {}

    Vec2 operator+(Vec2 other) const { return Vec2(x + other.x, y + other.y); }
    Vec2 operator-(Vec2 other) const { return Vec2(x - other.x, y - other.y); }
    Vec2 operator*(float s) const { return Vec2(x * s, y * s); }
    // Division multiplies by the reciprocal, formed once: every integration
    // step divides force by mass this way, so the last bit matters.
    Vec2 operator/(float s) const
    {
        const float r = 1.0f / s;
        return Vec2(x * r, y * r);
    }

    Vec2& operator+=(Vec2 other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }
    Vec2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    Vec2& operator/=(float s)
    {
        const float r = 1.0f / s;
        x *= r;
        y *= r;
        return *this;
    }

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 other) const
    {
        const float dx = x - other.x;
        const float dy = y - other.y;
        return std::sqrt(dx * dx + dy * dy);
    }
};

#endif

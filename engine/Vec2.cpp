/*
 * Arithmetic on pairs of single-precision floats: sums, differences, scaling, division by a
 * scalar, length and distance, each worked out componentwise.
 */
#include "engine/Vec2.h"

#include <cmath>

Vec2::Vec2() : x(0.0f), y(0.0f) {}

Vec2::Vec2(float x_, float y_) : x(x_), y(y_) {}

Vec2 Vec2::operator+(Vec2 other) const { return Vec2(x + other.x, y + other.y); }

Vec2 Vec2::operator-(Vec2 other) const { return Vec2(x - other.x, y - other.y); }

Vec2 Vec2::operator*(float s) const { return Vec2(x * s, y * s); }

Vec2 Vec2::operator/(float s) const
{
    // The reciprocal is formed once and multiplied into both components, so s = 4 gives r = 0.25
    // and (2, 6) becomes (0.5, 1.5).
    float r = 1.0f / s;
    return Vec2(x * r, y * r);
}

Vec2& Vec2::operator+=(Vec2 other)
{
    x += other.x;
    y += other.y;
    return *this;
}

Vec2& Vec2::operator*=(float s)
{
    x *= s;
    y *= s;
    return *this;
}

Vec2& Vec2::operator/=(float s)
{
    float r = 1.0f / s;
    x *= r;
    y *= r;
    return *this;
}

float Vec2::length() const { return std::sqrt(x * x + y * y); }

float Vec2::distance(Vec2 other) const
{
    float dx = x - other.x;
    float dy = y - other.y;
    return std::sqrt(dx * dx + dy * dy);
}

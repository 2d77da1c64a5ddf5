/*
 * Two-component float vector whose operators return new values, with the compound forms built on
 * the plain ones. Length, distance and normalising all rest on SqrMagnitude, and conversions to
 * and from Vector3 carry x and y across unchanged.
 */
#pragma once

#include "platform/math/Vector3.h"

#include <cmath>

namespace gatecrash::platform {

// Screen and UI space: X right, Y up.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // Drops z.
    static constexpr Vector2 FromVector3(const Vector3& v) { return {v.x, v.y}; }
    // z = 0.
    constexpr Vector3 ToVector3() const { return {x, y, 0.0f}; }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    // Compares components exactly, with no tolerance, so results of different calculations may
    // differ by rounding.
    constexpr bool operator==(const Vector2& o) const = default;

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Shares its threshold with Vector3, so both types treat the same lengths as zero: (0.000003,
    // 0.000004) has length 0.000005 and gives Zero.
    Vector2 Normalized() const {
        const float length = Magnitude();
        return length < Vector3::NORMALIZE_EPSILON ? Zero() : *this / length;
    }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
    // t is clamped, so 1.5 gives the same result as 1.
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return a + (b - a) * Mathf::Clamp01(t);
    }
};

// Lets the scalar stand on the left as well.
constexpr Vector2 operator*(float s, const Vector2& v) {
    return v * s;
}

} // namespace gatecrash::platform

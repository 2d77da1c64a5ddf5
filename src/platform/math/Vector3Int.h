/*
 * Three-component integer vector with exact arithmetic and comparison inside the range of int. The
 * compound operators reuse the plain ones, and ToVector3 is the way over to float maths.
 */
#pragma once

#include "platform/math/Vector3.h"

namespace gatecrash::platform {

// Integer grid coordinates.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x, int y, int z) : x(x), y(y), z(z) {}

    static constexpr Vector3Int Zero() { return {0, 0, 0}; }
    static constexpr Vector3Int One() { return {1, 1, 1}; }

    // A float holds every integer only up to 16777216 in size, so larger coordinates may be
    // rounded: 16777217 becomes 16777216.
    constexpr Vector3 ToVector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    constexpr Vector3Int operator+(const Vector3Int& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3Int operator-(const Vector3Int& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3Int operator-() const { return {-x, -y, -z}; }
    constexpr Vector3Int operator*(int s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3Int& operator+=(const Vector3Int& o) { return *this = *this + o; }
    constexpr Vector3Int& operator-=(const Vector3Int& o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3Int& o) const = default;
};

// Allows the scalar on the left by handing over to the member operator.
constexpr Vector3Int operator*(int s, const Vector3Int& v) {
    return v * s;
}

} // namespace gatecrash::platform

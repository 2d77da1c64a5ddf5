/*
 * Stores a box as its centre and half sizes and derives the corners on demand. Containment and
 * overlap compare corners axis by axis, and growing the box rebuilds it from the combined corners
 * through FromMinMax.
 */
#pragma once

#include "platform/math/Vector3.h"

namespace gatecrash::platform {

// Axis-aligned box; all tests include the faces.
struct Bounds {
    Vector3 center;
    // Half the size on each axis; the constructor takes the full size and halves it.
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

    static constexpr Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        // Min 2 and max 6 on an axis give centre 4 and size 4, stored as extent 2.
        return {(min + max) * 0.5f, max - min};
    }

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }

    constexpr bool Contains(const Vector3& p) const {
        const Vector3 lo = Min();
        const Vector3 hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // A gap on one axis is enough to separate the boxes.
    constexpr bool Intersects(const Bounds& o) const {
        const Vector3 lo = Min();
        const Vector3 hi = Max();
        const Vector3 oLo = o.Min();
        const Vector3 oHi = o.Max();
        return lo.x <= oHi.x && hi.x >= oLo.x && lo.y <= oHi.y && hi.y >= oLo.y && lo.z <= oHi.z &&
               hi.z >= oLo.z;
    }
    constexpr void Encapsulate(const Vector3& p) {
        *this = FromMinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p));
    }
    constexpr void Encapsulate(const Bounds& o) {
        *this = FromMinMax(Vector3::Min(Min(), o.Min()), Vector3::Max(Max(), o.Max()));
    }
    constexpr bool operator==(const Bounds& o) const = default;
};

} // namespace gatecrash::platform

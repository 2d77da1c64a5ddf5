/*
 * Gives points along a line by distance from its origin; a direction too short to normalise
 * becomes zero, so GetPoint then stays at the origin.
 */
#pragma once

#include "platform/math/Vector3.h"

namespace gatecrash::platform {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();

    constexpr Ray() = default;
    // The direction is stored normalised.
    Ray(const Vector3& origin, const Vector3& direction)
        : origin(origin), direction(direction.Normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace gatecrash::platform

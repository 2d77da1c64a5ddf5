#pragma once

#include "platform/math/Vector3.h"

#include <cmath>

namespace gatecrash::platform {

// Where Bullet stays sound in single precision. Values beyond these are refused when set (an error line names
// the object; the previous value is kept) and `gatecrash validate` reports them in content. Shipped content
// stays far inside them: a road is a few hundred units long, shapes are a few units across.
namespace PhysicsLimits {

// Largest coordinate of a body's or collider's world position.
inline constexpr float MAX_POSITION = 100000.0f;
// Largest extent of a shape along any axis (size, radius, height and collider centre, after world scale).
inline constexpr float MAX_EXTENT = 10000.0f;
// Largest factor of a collider's world scale along any axis.
inline constexpr float MAX_SCALE = 10000.0f;
// Mass range of a rigid body.
inline constexpr float MIN_MASS = 0.001f;
inline constexpr float MAX_MASS = 1000000.0f;
// Largest linear (units a second) and angular (radians a second) speed along any axis.
inline constexpr float MAX_SPEED = 10000.0f;

inline bool Within(float value, float limit) {
    return std::isfinite(value) && std::fabs(value) <= limit;
}
inline bool Within(const Vector3& v, float limit) {
    return Within(v.x, limit) && Within(v.y, limit) && Within(v.z, limit);
}

} // namespace PhysicsLimits
} // namespace gatecrash::platform

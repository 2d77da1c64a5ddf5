#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace gatecrash::platform {

class Collider;

// One point of a collision, seen from the side that receives it.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;       // points from the other collider towards this one
    float separation = 0; // negative while the shapes overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

} // namespace gatecrash::platform

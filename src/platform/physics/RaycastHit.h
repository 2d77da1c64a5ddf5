#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace gatecrash::platform {

class Collider;
class RigidBody;
class Transform;

// The first thing a ray or box cast met.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Ref<Collider> collider;
    Ref<RigidBody> rigidbody; // the body the collider moves with, if any
    Ref<Transform> transform; // the body's transform, else the collider's
};

} // namespace gatecrash::platform

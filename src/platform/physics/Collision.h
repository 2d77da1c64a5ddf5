#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ContactPoint.h"

#include <vector>

namespace gatecrash::platform {

class Collider;
class RigidBody;
class SceneObject;
class Transform;

// What a collision begin or end tells one side about the other side.
struct Collision {
    Ref<Collider> collider;             // the other collider
    Ref<RigidBody> rigidbody;           // its rigid body, if any
    Ref<SceneObject> sceneObject;       // the body's object, else the collider's
    Ref<Transform> transform;           // the transform of that object
    std::vector<ContactPoint> contacts; // empty when the collision ends
    Vector3 relativeVelocity;           // the other side's velocity minus this side's, before the step
};

} // namespace gatecrash::platform

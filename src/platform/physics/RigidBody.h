#pragma once

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidBodyConstraints.h"

namespace gatecrash::platform {

class BodyProxy;
class PhysicsWorld;

// Puts its scene object under physics: gravity, forces and contacts move it (dynamic), or code moves it and
// it pushes others (kinematic). Colliders on its object and below it (up to a nearer body) form its shape.
class RigidBody : public Component {
public:
    ~RigidBody() override;

    float Mass() const { return mass; }
    // Refused (error line, previous value kept) unless positive and finite.
    void SetMass(float value);
    // Each step keeps 1 / (1 + drag × step) of the velocity (angular drag: of the angular velocity).
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool value);
    RigidBodyConstraints Constraints() const { return constraints; }
    void SetConstraints(RigidBodyConstraints value);

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& value);
    // Radians per second about each world axis.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& value);

    // The pose of the body's transform as simulated; setting it teleports the body and its transform at once.
    Vector3 Position() const;
    void SetPosition(const Vector3& value);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& value);
    // Moves the transform; the next step carries the body there (a kinematic body sweeps, pushing and
    // touching what lies on the way).
    void MovePosition(const Vector3& value);
    void MoveRotation(const Quaternion& value);

    // Ignored by kinematic bodies and bodies outside the physics world.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void Reflect(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class BodyProxy;

    // Sets a field that the simulated body takes over.
    template <class T> void ChangeSetting(T& field, T value);

    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidBodyConstraints constraints = RigidBodyConstraints::None;
    // Kept here while the body is outside the physics world.
    Vector3 velocity;
    Vector3 angularVelocity;
    PhysicsWorld* world = nullptr;
    BodyProxy* proxy = nullptr;
};

} // namespace gatecrash::platform

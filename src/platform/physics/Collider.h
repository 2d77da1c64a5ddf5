#pragma once

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <string_view>

class btCollisionShape;

namespace gatecrash::platform {

class ColliderProxy;
class PhysicsWorld;
class RigidBody;

// A shape that takes part in contacts and casts. On its own it is static; under a rigid body (on the body's
// object or below it) it moves with the nearest one. Triggers report overlaps and push nothing.
class Collider : public Component {
public:
    ~Collider() override;

    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& value);
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);
    // The rigid body this collider moves with, or null (static, or not in the physics world).
    RigidBody* AttachedRigidbody() const;
    // The world-space box around the shape; empty while the collider is not in the physics world.
    Bounds GetBounds() const;

    void Reflect(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

    // The shape in the collider's own axes, its sizes multiplied by `scale` (the absolute world scale).
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;

protected:
    // Subclasses call this after a shape field changed.
    void ShapeChanged();
    // Sets a size field of the shape; a negative or non-finite value is refused with an error line.
    void SetLength(float& field, float value, std::string_view name);

private:
    friend class PhysicsWorld;

    Vector3 center;
    bool isTrigger = false;
    PhysicsWorld* world = nullptr; // set while the collider is in a physics world
    ColliderProxy* proxy = nullptr;
};

} // namespace gatecrash::platform

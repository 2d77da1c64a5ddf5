#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsObjectInfo.h"

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>

namespace gatecrash::platform {

class BodyProxy;
class Collider;
class Transform;

// The Bullet side of one Collider: its shape, where it sits relative to its body (or the world), and, unless
// it is a solid part of a body's compound, its own collision object.
class ColliderProxy {
public:
    ColliderProxy(Collider& owner, std::uint64_t serial, btCollisionWorld& world);
    ~ColliderProxy();
    ColliderProxy(const ColliderProxy&) = delete;
    ColliderProxy& operator=(const ColliderProxy&) = delete;

    Collider& Owner() const { return owner; }
    std::uint64_t Serial() const { return serial; }
    BodyProxy* Body() const { return info.body; }
    bool IsTrigger() const { return info.trigger; }
    // Triggers and static colliders are objects of their own; a body's solid colliders live in its compound.
    bool IsStandalone() const { return !info.body || info.trigger; }
    btCollisionShape& Shape() const { return *shape; }
    btCollisionObject* Object() const { return object.get(); }
    const btTransform& LocalPose() const { return localPose; }
    int ChildIndex() const { return childIndex; }
    void SetChildIndex(int index) { childIndex = index; }
    // Where the world keeps it, for removal in constant time.
    std::size_t Slot() const { return slot; }
    void SetSlot(std::size_t value) { slot = value; }

    // Takes the collider's current settings, scale and placement, to join `body` (or stand alone when null);
    // a stand-alone collider enters the world as an object of its own.
    void Build(BodyProxy* body);
    // Leaves the world (or the body) again.
    void Release();
    // Counts every Build and Release of any collider: which colliders the world holds, their trigger flags
    // and a body's members change only then.
    static std::uint64_t Changes();

    // What the transform sync compares: the transforms from the collider up to its body (or the root).
    std::uint64_t CurrentSignature() const;
    bool SignatureChanged() const { return CurrentSignature() != signature; }
    bool ScaleChanged() const;
    // Re-reads the placement after code moved the collider (a non-finite one is refused with an error line).
    void UpdatePlacement();
    // Where the shape is: its body's pose times the offset, or its world placement.
    btTransform WorldPose() const;
    // Moves a trigger that rides on a body to where the body is now.
    void FollowBody();
    // True when the object's layer differs from the one the pair filter knows.
    bool LayerChanged() const;
    void RefreshPairs();

private:
    btTransform ComputeLocalPose() const;
    const Transform* Reference() const;
    void CreateObject();

    Collider& owner;
    std::uint64_t serial;
    btCollisionWorld& world;
    PhysicsObjectInfo info;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    btTransform localPose;
    Vector3 scale;
    std::uint64_t signature = 0;
    int childIndex = -1;
    std::size_t slot = 0;
};

} // namespace gatecrash::platform

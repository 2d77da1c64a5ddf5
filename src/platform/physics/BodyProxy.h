#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BodySync.h"
#include "platform/physics/BodyWriteBack.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/PhysicsObjectInfo.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace gatecrash::platform {

class ColliderProxy;
class RigidBody;
class Transform;

// The Bullet side of one RigidBody: the body in the world, its shape, and what the transform sync remembers
// between steps. A body with one solid collider uses that collider's shape directly, its Bullet frame placed
// at the collider (so the centre of mass is the collider's centre); with several it uses a compound of them
// in the transform's frame.
class BodyProxy {
public:
    BodyProxy(RigidBody& owner, btDiscreteDynamicsWorld& world);
    ~BodyProxy();
    BodyProxy(const BodyProxy&) = delete;
    BodyProxy& operator=(const BodyProxy&) = delete;

    RigidBody& Owner() const { return owner; }
    Transform& GetTransform() const;
    btRigidBody& Body() { return *body; }
    const btRigidBody& Body() const { return *body; }
    bool IsKinematic() const { return kinematic; }
    PhysicsObjectInfo& Info() { return info; }

    // Mass, kinematic flag, gravity and constraints, from the component.
    void ApplySettings();
    // The world's gravity, or none.
    void ApplyGravity();
    // Re-enters the world so the pair filter sees a changed layer.
    void RefreshPairs();

    // Colliders moving with this body: solid ones make up its shape (rebuilt at once), triggers follow it.
    void AddMember(ColliderProxy& member);
    void RemoveMember(ColliderProxy& member);
    const std::vector<ColliderProxy*>& Members() const { return members; }
    // The solid members, in compound order.
    const std::vector<ColliderProxy*>& Solids() const { return children; }
    bool HasTriggers() const { return members.size() != children.size(); }
    // The solid collider behind a contact or hit; `index` is the compound child Bullet reports.
    ColliderProxy* Child(int index) const;
    // Takes a solid member's changed placement.
    void RebuildShape();
    // Member changes made inside `change` rebuild the shape once, when it returns: taking a body out of the
    // world and back costs a pass over all of Bullet's pairs.
    template <class Fn> void ChangeMembers(Fn&& change) {
        ++deferRebuild;
        change();
        if (--deferRebuild == 0 && rebuildDeferred) {
            rebuildDeferred = false;
            RebuildShape();
        }
    }
    // The pose of the body's transform (the Bullet pose less the frame offset).
    btTransform TransformPose() const;

    // Before a step: when code moved the transform since the last sync the body follows it (a kinematic body
    // sweeps there, a dynamic one jumps, keeping its velocity); a non-finite pose is refused and the
    // transform put back. Returns true when the world scale changed (the colliders must be rebuilt).
    bool SyncFromTransform();
    // The same for bodies side by side: Read only reads; Place, for a body moved to a pose it can take, does
    // all the sync but refresh its box in the (shared) broadphase: RefreshBoxInWorld, in the bodies' order.
    // It also takes the depth change. Place changes only the body's own state; ReadBox, after it, only reads
    // the box the broadphase is to get, for RefreshBoxInWorld to hand over.
    BodySync Read() const;
    void Place(BodySync& sync);
    void ReadBox(BodySync& sync) const;
    void RefreshBoxInWorld();
    void RefreshBoxInWorld(const BodySync& sync);
    // Drag, locked axes, and what the contacts report as the velocity before the step.
    void PrepareStep(float dt);
    // After the step a dynamic body's pose goes back to its transform, in two passes: Settle restores the
    // locked axes and says where the transform goes (nowhere for a kinematic or sleeping body); WriteBack
    // puts it there, parents first, and remembers the transform as written. Settle touches only the body's
    // own state; WriteBack also the transform and those below it, and reads the ones above.
    BodyWriteBack Settle();
    void WriteBack(const BodyWriteBack& pose);

    // After a step, whose motion Bullet's broadphase does not see until the next: a cast that may stop at
    // this body brings its box up to date first.
    void MarkBoxStale() { boxStale = body->isActive(); }
    bool BoxStale() const { return boxStale; }
    void RefreshBox();

    // Puts the body where its transform is now, at once and without sweeping.
    void TeleportToTransform();
    void SetVelocity(const Vector3& velocity);
    void SetAngularVelocity(const Vector3& velocity);
    void AddForce(const Vector3& force, ForceMode mode);
    void Sleep();

    Vector3 PreStepVelocity() const { return preStepVelocity; }
    int Depth() const { return depth; }
    // True once after the body's depth in the hierarchy changed.
    bool TakeDepthChange();
    bool LayerChanged() const;

private:
    template <class Fn> void OutOfWorld(Fn&& change);
    void SetPose(const btTransform& transformPose, bool sweep);
    void PlaceBody(const btTransform& transformPose, bool sweep);
    void UpdateMassProps();
    void StoreSignature();
    BodyWriteBack PoseForTransform() const;
    void TakeLayer();

    RigidBody& owner;
    btDiscreteDynamicsWorld& world;
    btCompoundShape compound;
    std::unique_ptr<btRigidBody> body;
    PhysicsObjectInfo info;
    std::vector<ColliderProxy*> members;
    std::vector<ColliderProxy*> children; // solid members, in compound order
    btTransform frameOffset;              // Bullet pose = transform pose * frameOffset
    std::uint64_t signature = 0;
    Vector3 lossyScale;
    int depth = 0;
    bool depthChanged = true;
    bool kinematic = false;
    bool boxStale = false;
    int deferRebuild = 0;
    bool rebuildDeferred = false;
    Vector3 preStepVelocity;
    btTransform preStepPose;
};

} // namespace gatecrash::platform

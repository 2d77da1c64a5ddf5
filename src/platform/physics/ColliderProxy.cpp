/*
 * Keeps one collider's Bullet shape and its pose, held in the body's axes or, without a body, in
 * the world's. Build makes the shape, places it, joins the body and gives a standalone collider
 * its own static object; Release takes back the object and the membership. In between,
 * UpdatePlacement takes in transform changes, FollowBody carries a standalone object along with
 * its body, and RefreshPairs takes in a new layer.
 */
#include "platform/physics/ColliderProxy.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TransformChain.h"
#include "platform/physics/BodyProxy.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/PhysicsLog.h"
#include "platform/physics/PhysicsMath.h"

#include <atomic>

namespace gatecrash::platform {
namespace {
bool IsPlaceable(const btTransform& pose) {
    return PhysicsLimits::Within(FromBullet(pose.getOrigin()), PhysicsLimits::MAX_POSITION) &&
           IsFinite(FromBullet(pose.getRotation()));
}

// Half the box that holds the shape, unrotated.
Vector3 HalfExtent(const btCollisionShape& shape) {
    btTransform identity;
    identity.setIdentity();
    btVector3 min;
    btVector3 max;
    shape.getAabb(identity, min, max);
    return FromBullet((max - min) * 0.5f);
}

// Shared by the proxies and bumped by Build and Release. Relaxed order is enough for the count
// itself, but it publishes no other data between threads.
std::atomic<std::uint64_t> changes{0};
} // namespace

ColliderProxy::ColliderProxy(Collider& owner, std::uint64_t serial, btCollisionWorld& world)
    : owner(owner), serial(serial), world(world) {
    // btTransform's default constructor sets nothing, and a pose refused during the first Build
    // leaves this value in use.
    localPose.setIdentity();
}

ColliderProxy::~ColliderProxy() {
    Release();
}

void ColliderProxy::Build(BodyProxy* body) {
    changes.fetch_add(1, std::memory_order_relaxed);
    info.body = body;
    info.trigger = owner.IsTrigger();
    info.collider = IsStandalone() ? this : nullptr;
    info.layer = LayerOf(owner);
    // Absolute, because the shape's sizes are multiplied by it: a mirrored (-2, 1, 1) becomes (2,
    // 1, 1).
    scale = Abs(owner.GetTransform().LossyScale());
    if (!PhysicsLimits::Within(scale, PhysicsLimits::MAX_SCALE)) {
        LogRefused(owner, "world scale " + Format(scale) + " is not finite or beyond " +
                              Format(PhysicsLimits::MAX_SCALE) + "; using 1");
        scale = Vector3::One();
    }
    shape = owner.CreateShape(scale);
    // Size and scale can each be within limits while their product is not, as with 100 times 100,
    // so the finished shape is measured too.
    if (const Vector3 half = HalfExtent(*shape);
        !PhysicsLimits::Within(half * 2, PhysicsLimits::MAX_EXTENT)) {
        LogRefused(owner, "scaled size " + Format(half * 2) + " is beyond " +
                              Format(PhysicsLimits::MAX_EXTENT) + "; using scale 1");
        scale = Vector3::One();
        shape = owner.CreateShape(scale);
    }
    // Must come before CreateObject, which places the object through localPose.
    UpdatePlacement();
    if (body) body->AddMember(*this);
    if (IsStandalone()) CreateObject();
}

void ColliderProxy::Release() {
    changes.fetch_add(1, std::memory_order_relaxed);
    if (object) {
        // The world holds a plain pointer, so the object has to leave it before being freed.
        world.removeCollisionObject(object.get());
        object.reset();
    }
    if (info.body) info.body->RemoveMember(*this);
    // With this and `object` null, the destructor's call after an earlier Release only moves the
    // counter.
    info.body = nullptr;
}

std::uint64_t ColliderProxy::Changes() {
    return changes.load(std::memory_order_relaxed);
}

std::uint64_t ColliderProxy::CurrentSignature() const {
    return ChainSignature(owner.GetTransform(), Reference());
}

bool ColliderProxy::ScaleChanged() const {
    // Signs are ignored, so going from (2, 1, 1) to (-2, 1, 1) is no change.
    return Abs(owner.GetTransform().LossyScale()) != scale;
}

void ColliderProxy::UpdatePlacement() {
    // Stored even when the pose is refused below; localPose then stays as it was.
    signature = CurrentSignature();
    const btTransform pose = ComputeLocalPose();
    if (!IsPlaceable(pose)) {
        LogRefused(owner, NotPlaceable(FromBullet(pose.getOrigin())));
        return;
    }
    localPose = pose;
    if (object) {
        object->setWorldTransform(WorldPose());
        // Setting the pose leaves the broadphase box behind, and the world does not refresh
        // inactive objects by itself.
        world.updateSingleAabb(object.get());
    } else if (info.body && childIndex >= 0) {
        // A member without an object of its own gets its new pose by having the body rebuild its
        // shape.
        info.body->RebuildShape();
    }
}

btTransform ColliderProxy::WorldPose() const {
    return info.body ? info.body->TransformPose() * localPose : localPose;
}

void ColliderProxy::FollowBody() {
    // Needs a collider with its own object; the pointer is not checked.
    object->setWorldTransform(WorldPose());
    world.updateSingleAabb(object.get());
}

bool ColliderProxy::LayerChanged() const {
    return LayerMatrix::ValidLayer(owner.GetSceneObject().GetLayer()) != info.layer;
}

void ColliderProxy::RefreshPairs() {
    // The layer goes in first, because the refresh drops the object's pairs and finds them anew.
    info.layer = LayerOf(owner);
    world.refreshBroadphaseProxy(object.get());
}

btTransform ColliderProxy::ComputeLocalPose() const {
    const Transform& transform = owner.GetTransform();
    // TransformPoint applies the scale to the offset as well: centre (1, 0, 0) under scale 2 lies
    // 2 units out.
    const Vector3 center = transform.TransformPoint(owner.Center());
    const Quaternion rotation = transform.Rotation();
    const Transform* reference = Reference();
    if (!reference) return ToBullet(center, rotation);
    const Quaternion toReference = Quaternion::Inverse(reference->Rotation());
    // The inverse of WorldPose: for an unrotated body at (10, 0, 0), a centre at (12, 1, 0) is
    // stored as (2, 1, 0).
    return ToBullet(toReference * (center - reference->Position()), toReference * rotation);
}

const Transform* ColliderProxy::Reference() const {
    return info.body ? &info.body->GetTransform() : nullptr;
}

void ColliderProxy::CreateObject() {
    object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (info.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // Points into this proxy, which must therefore stay at its address while the object lives.
    object->setUserPointer(&info);
    object->setWorldTransform(WorldPose());
    // Shape and pose are set by now because adding the object computes its broadphase box from
    // them.
    world.addCollisionObject(object.get());
    // The world refreshes the boxes of active objects only; static ones are refreshed by the sync when moved.
    // A trigger riding on a body stays active so it meets static and sleeping objects.
    object->forceActivationState(info.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

} // namespace gatecrash::platform

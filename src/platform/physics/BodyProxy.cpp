/*
 * Keeps one Bullet body in step with its RigidBody component and its transform. Before a step, a
 * changed transform signature shows that code moved the object, and the body is placed there;
 * after the step, Settle works out the resulting pose and WriteBack stores it with a new
 * signature, so that the proxy's own writes are not taken for moves. Changes of shape, mass or
 * constraints go through OutOfWorld. Poses pass between the two sides through frameOffset, which
 * has to match the current shape.
 */
#include "platform/physics/BodyProxy.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TransformChain.h"
#include "platform/physics/BroadphaseBox.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/PhysicsLog.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>

namespace gatecrash::platform {
namespace {
// Bodies slower than this for a while fall asleep (Bullet's defaults would put slow pushes to sleep).
constexpr float LINEAR_SLEEP_SPEED = 0.1f;
constexpr float ANGULAR_SLEEP_SPEED = 0.1f;

// Bullet scales motion by these factors, so 0 locks an axis: freezing y alone gives (1, 0, 1).
btVector3 AxisFactor(RigidBodyConstraints constraints, RigidBodyConstraints x, RigidBodyConstraints y,
                     RigidBodyConstraints z) {
    return {HasConstraints(constraints, x) ? 0.0f : 1.0f, HasConstraints(constraints, y) ? 0.0f : 1.0f,
            HasConstraints(constraints, z) ? 0.0f : 1.0f};
}
bool IsPlaceable(const Vector3& position) {
    return PhysicsLimits::Within(position, PhysicsLimits::MAX_POSITION);
}
} // namespace

BodyProxy::BodyProxy(RigidBody& owner, btDiscreteDynamicsWorld& world) : owner(owner), world(world) {
    // There is no motion state, since poses are copied by hand. The empty compound stands in until
    // the first solid collider arrives.
    btRigidBody::btRigidBodyConstructionInfo construction(owner.mass, nullptr, &compound);
    construction.m_linearSleepingThreshold = LINEAR_SLEEP_SPEED;
    construction.m_angularSleepingThreshold = ANGULAR_SLEEP_SPEED;
    body = std::make_unique<btRigidBody>(construction);
    info.body = this;
    TakeLayer();
    body->setUserPointer(&info);
    Transform& transform = GetTransform();
    // One bad part resets both position and rotation, and the transform itself is changed, so the
    // two sides start out equal.
    if (!IsPlaceable(transform.Position()) || !IsFinite(transform.Rotation())) {
        LogRefused(owner, NotPlaceable(transform.Position()) + "; placed at the origin");
        transform.SetPosition(Vector3::Zero());
        transform.SetRotation(Quaternion::Identity());
    }
    // A default btTransform is uninitialised, and SetPose multiplies by this one.
    frameOffset.setIdentity();
    SetPose(ToBullet(transform.Position(), transform.Rotation()), false);
    lossyScale = transform.LossyScale();
    depth = platform::Depth(transform);
    // Has to come before the velocities: it sets the kinematic flag and the axis factors that the
    // setters read, and it puts the body into the world.
    ApplySettings();
    SetVelocity(owner.velocity);
    SetAngularVelocity(owner.angularVelocity);
    StoreSignature();
}

BodyProxy::~BodyProxy() {
    // The world holds a plain pointer, so the body must leave before the members holding it and
    // its shape are destroyed.
    world.removeRigidBody(body.get());
}

Transform& BodyProxy::GetTransform() const {
    return owner.GetTransform();
}

// Bullet's pairs keep what they worked out for the old shape and settings, so changes are made out of the
// world. Re-entering also sets the gravity force again, which Bullet derives from the mass.
template <class Fn> void BodyProxy::OutOfWorld(Fn&& change) {
    // A body has a broadphase handle only while it is in a world, so the constructor's first call
    // skips the removal.
    if (body->getBroadphaseHandle()) world.removeRigidBody(body.get());
    change();
    world.addRigidBody(body.get());
    ApplyGravity();
}

void BodyProxy::ApplySettings() {
    OutOfWorld([this] {
        const bool wasKinematic = kinematic;
        kinematic = owner.isKinematic;
        // UpdateMassProps reads the new kinematic flag, and Bullet's setMassProps alters the
        // static bit of the collision flags. Reading the flags afterwards keeps that bit.
        UpdateMassProps();
        const int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        body->setCollisionFlags(kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
        // The plain setter refuses to leave DISABLE_DEACTIVATION, so without forcing, a body
        // turned dynamic again could never fall asleep.
        body->forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        body->setDeactivationTime(0);
        // Velocity is dropped only when the kinematic flag flips; other setting changes leave the
        // body moving as it was.
        if (wasKinematic != kinematic) {
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
        }
        using C = RigidBodyConstraints;
        body->setLinearFactor(
            AxisFactor(owner.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
        body->setAngularFactor(
            AxisFactor(owner.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
    });
}

void BodyProxy::ApplyGravity() {
    const int flags = body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    // The flag stops Bullet from giving the body world gravity when it is added or when the
    // world's gravity changes; the next call replaces what is already set.
    body->setFlags(owner.useGravity ? flags : flags | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(owner.useGravity ? world.getGravity() : btVector3(0, 0, 0));
}

void BodyProxy::RefreshPairs() {
    // The layer must be current first, because refreshing the proxy makes Bullet filter its pairs
    // again.
    TakeLayer();
    world.refreshBroadphaseProxy(body.get());
}

void BodyProxy::AddMember(ColliderProxy& member) {
    members.push_back(&member);
    if (member.IsTrigger()) return;
    children.push_back(&member);
    RebuildShape();
}

void BodyProxy::RemoveMember(ColliderProxy& member) {
    std::erase(members, &member);
    // A trigger was never among the solid members, so its removal leaves the shape alone.
    if (std::erase(children, &member) == 0) return;
    member.SetChildIndex(-1);
    RebuildShape();
}

ColliderProxy* BodyProxy::Child(int index) const {
    if (children.size() == 1) return children.front(); // a plain shape: Bullet reports no child
    return index >= 0 && index < static_cast<int>(children.size()) ? children[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

void BodyProxy::RebuildShape() {
    // Inside ChangeMembers the request is only noted; the outermost call rebuilds once.
    if (deferRebuild > 0) {
        rebuildDeferred = true;
        return;
    }
    // Taken while frameOffset still fits the old shape. With the transform at the origin and one
    // collider at (0, 1, 0), Bullet's pose is (0, 1, 0); adding a second collider makes it (0, 0,
    // 0), and the transform must not shift.
    const btTransform transformPose = TransformPose();
    OutOfWorld([&] {
        // Removing from the end avoids Bullet's swap of the last child into the gap.
        while (compound.getNumChildShapes() > 0)
            compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
        for (std::size_t i = 0; i < children.size(); ++i) {
            // The index equals the place in the solid list, which is how Child finds the collider
            // again.
            children[i]->SetChildIndex(static_cast<int>(i));
            compound.addChildShape(children[i]->LocalPose(), &children[i]->Shape());
        }
        // One shape is used as it is, with the body's frame at the collider: cheaper than a compound of one,
        // and the centre of mass is the collider's centre.
        const bool single = children.size() == 1;
        body->setCollisionShape(single ? &children.front()->Shape()
                                       : static_cast<btCollisionShape*>(&compound));
        frameOffset = single ? children.front()->LocalPose() : btTransform::getIdentity();
        // The new offset must be in place before this, and the pose and shape before the mass
        // properties, which derive the inertia from both.
        SetPose(transformPose, false);
        UpdateMassProps();
    });
}

btTransform BodyProxy::TransformPose() const {
    return body->getWorldTransform() * frameOffset.inverse();
}

bool BodyProxy::SyncFromTransform() {
    BodySync sync = Read();
    if (!sync.moved) return false;
    if (sync.refused) {
        LogRefused(owner, NotPlaceable(sync.pose.position));
        // Puts the transform back at the body's pose and stores the signature, so the refused pose
        // is not met again at the next sync.
        WriteBack(PoseForTransform());
        return false;
    }
    Place(sync);
    RefreshBoxInWorld();
    return sync.rescaled;
}

BodySync BodyProxy::Read() const {
    const Transform& transform = GetTransform();
    BodySync sync;
    sync.layerChanged = LayerChanged();
    sync.signature = ChainSignature(transform);
    sync.moved = sync.signature != signature;
    // An unmoved body stops here and is spared the world pose; the pose, scale and depth fields
    // then hold no reading.
    if (!sync.moved) return sync;
    sync.pose = transform.ComputeWorldPose();
    sync.refused = !IsPlaceable(sync.pose.position) || !IsFinite(sync.pose.rotation);
    sync.depth = platform::Depth(transform);
    return sync;
}

void BodyProxy::Place(BodySync& sync) {
    if (sync.moved) {
        signature = sync.signature;
        // Adds to a change not yet taken, so that one is not lost if the depth stays the same this
        // time.
        depthChanged = depthChanged || sync.depth != depth;
        depth = sync.depth;
        // A kinematic body keeps its previous pose as the start of this step's sweep.
        PlaceBody(ToBullet(sync.pose.position, sync.pose.rotation), kinematic);
        sync.rescaled = sync.pose.scale != lossyScale;
        lossyScale = sync.pose.scale;
    }
    // Outside the branch on purpose of order: a change still pending, such as the initial true, is
    // reported even for an unmoved body.
    sync.depthChanged = TakeDepthChange();
}

void BodyProxy::PrepareStep(float dt) {
    preStepPose = body->getWorldTransform();
    if (!kinematic && body->isActive()) {
        // Dividing keeps the factor between 0 and 1 for drag of 0 or more, so strong drag cannot
        // reverse the motion: drag 2 at 0.02 s keeps 1 / 1.04, about 0.96.
        const btScalar linearKeep = 1 / (1 + owner.drag * dt);
        const btScalar angularKeep = 1 / (1 + owner.angularDrag * dt);
        body->setLinearVelocity(body->getLinearVelocity() * linearKeep * body->getLinearFactor());
        body->setAngularVelocity(body->getAngularVelocity() * angularKeep * body->getAngularFactor());
    }
    // Read after drag and locks are applied, so it is the velocity the step really starts from.
    preStepVelocity = FromBullet(body->getLinearVelocity());
}

BodyWriteBack BodyProxy::Settle() {
    if (kinematic || !body->isActive()) return {};
    const int locked = static_cast<int>(owner.constraints);
    if (locked != 0) {
        // The solver leaves a little drift on locked axes; put them back exactly.
        btTransform pose = body->getWorldTransform();
        btVector3 velocity = body->getLinearVelocity();
        // The position locks are bits 2, 4 and 8 for x, y and z, which is 2 shifted by the axis.
        for (int axis = 0; axis < 3; ++axis)
            if (locked & (2 << axis)) {
                pose.getOrigin()[axis] = preStepPose.getOrigin()[axis];
                velocity[axis] = 0;
            }
        // A basis mixes the three axes, so rotation goes back as a whole under FreezeRotation; a
        // lock on a single axis rests on the angular factor.
        if (HasConstraints(owner.constraints, RigidBodyConstraints::FreezeRotation)) {
            pose.setBasis(preStepPose.getBasis());
            body->setAngularVelocity(btVector3(0, 0, 0));
        }
        body->setWorldTransform(pose);
        body->setInterpolationWorldTransform(pose);
        body->setLinearVelocity(velocity);
    }
    return PoseForTransform();
}

void BodyProxy::WriteBack(const BodyWriteBack& pose) {
    pose.transform->SetPositionAndRotation(pose.position, pose.rotation);
    StoreSignature();
}

void BodyProxy::TeleportToTransform() {
    const Transform& transform = GetTransform();
    SetPose(ToBullet(transform.Position(), transform.Rotation()), false);
    StoreSignature();
}

void BodyProxy::SetPose(const btTransform& transformPose, bool sweep) {
    PlaceBody(transformPose, sweep);
    RefreshBoxInWorld();
}

void BodyProxy::PlaceBody(const btTransform& transformPose, bool sweep) {
    const btTransform pose = transformPose * frameOffset;
    body->setWorldTransform(pose);
    // Bullet works out a kinematic body's velocity from the gap between the two poses. Leaving the
    // old one gives a sweep; setting both makes a jump without speed.
    if (!sweep) body->setInterpolationWorldTransform(pose);
    body->activate(true);
}

void BodyProxy::RefreshBoxInWorld() {
    if (body->getBroadphaseHandle()) RefreshBox();
}

void BodyProxy::ReadBox(BodySync& sync) const {
    // Ready only for a body that moved, is in the world and got a box; otherwise RefreshBoxInWorld
    // lets Bullet compute it.
    sync.boxReady =
        sync.moved && body->getBroadphaseHandle() && BroadphaseBox(world, *body, sync.boxMin, sync.boxMax);
}

void BodyProxy::RefreshBoxInWorld(const BodySync& sync) {
    if (!sync.boxReady) {
        RefreshBoxInWorld();
        return;
    }
    world.getBroadphase()->setAabb(body->getBroadphaseHandle(), sync.boxMin, sync.boxMax,
                                   world.getDispatcher());
    boxStale = false;
}

void BodyProxy::RefreshBox() {
    world.updateSingleAabb(body.get());
    boxStale = false;
}

void BodyProxy::SetVelocity(const Vector3& velocity) {
    if (kinematic) return;
    body->setLinearVelocity(ToBullet(velocity) * body->getLinearFactor());
    // Setting zero does not wake a sleeping body.
    if (velocity != Vector3::Zero()) body->activate(true);
}

void BodyProxy::SetAngularVelocity(const Vector3& velocity) {
    if (kinematic) return;
    body->setAngularVelocity(ToBullet(velocity) * body->getAngularFactor());
    if (velocity != Vector3::Zero()) body->activate(true);
}

void BodyProxy::AddForce(const Vector3& force, ForceMode mode) {
    const btVector3 value = ToBullet(force);
    // Force and Acceleration build up until the next step, while the other two change the velocity
    // at once.
    switch (mode) {
    case ForceMode::Force:
        body->applyCentralForce(value);
        break;
    case ForceMode::Acceleration:
        // Bullet divides by mass, so multiplying first cancels it: 3 on a mass of 4 becomes a
        // force of 12 and accelerates by 3.
        body->applyCentralForce(value * owner.mass);
        break;
    case ForceMode::Impulse:
        body->applyCentralImpulse(value);
        break;
    case ForceMode::VelocityChange:
        // Bullet's force and impulse calls apply the axis locks themselves; a velocity set
        // directly needs them multiplied in.
        body->setLinearVelocity(body->getLinearVelocity() + value * body->getLinearFactor());
        break;
    }
    body->activate(true);
}

void BodyProxy::Sleep() {
    // Cleared first, or the body would carry on at its old speed when woken.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

bool BodyProxy::TakeDepthChange() {
    const bool changed = depthChanged;
    depthChanged = false;
    return changed;
}

bool BodyProxy::LayerChanged() const {
    return LayerMatrix::ValidLayer(owner.GetSceneObject().GetLayer()) != info.layer;
}

void BodyProxy::UpdateMassProps() {
    // Bullet takes mass 0 as immovable by forces, so a kinematic body moves only by being placed.
    const btScalar mass = kinematic ? 0 : owner.mass;
    btVector3 inertia(0, 0, 0);
    // Without solid colliders the inertia stays zero, which Bullet treats as not turning under
    // torque.
    if (mass > 0 && !children.empty()) body->getCollisionShape()->calculateLocalInertia(mass, inertia);
    body->setMassProps(mass, inertia);
    body->updateInertiaTensor();
}

void BodyProxy::StoreSignature() {
    signature = ChainSignature(GetTransform());
}

BodyWriteBack BodyProxy::PoseForTransform() const {
    // Undoes the frame offset, so the transform gets its own pose and not the collider's centre.
    const btTransform pose = TransformPose();
    Transform& transform = GetTransform();
    return {&transform, transform.Parent(), platform::Depth(transform), FromBullet(pose.getOrigin()),
            FromBullet(pose.getRotation())};
}

void BodyProxy::TakeLayer() {
    info.layer = LayerOf(owner);
}

} // namespace gatecrash::platform

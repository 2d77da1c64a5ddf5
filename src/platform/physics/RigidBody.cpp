/*
 * Checks and stores the settings of a rigid body and passes them on to the simulation while it
 * takes part in one. OnEnable enters the engine's physics world, and OnDisable or the destructor
 * leaves it. In between, velocity and pose are read from the proxy; without a proxy, they come
 * from the component's own fields and its transform. Mass, gravity use, kinematic state and
 * constraints go through ChangeSetting, which tells the world. A refused value leaves the earlier
 * one in place.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BodyProxy.h"
#include "platform/physics/CheckedField.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/PhysicsLog.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"

#include <string>

namespace gatecrash::platform {
namespace {
const auto registration = ComponentRegistration<RigidBody>("RigidBody");
} // namespace

// Writes the field before notifying, so the world finds the new value when it looks at the body.
// Setting an equal value returns early and costs the simulation nothing.
template <class T> void RigidBody::ChangeSetting(T& field, T value) {
    if (field == value) return;
    field = value;
    if (world) world->BodySettingsChanged(*this);
}

// Covers a body destroyed while it still has a world, so that the world is not left with a pointer
// to a dead component.
RigidBody::~RigidBody() {
    if (world) world->Remove(*this);
}

void RigidBody::SetMass(float value) {
    // Written as a negated comparison because NaN fails every comparison: value <= 0 would let it
    // through.
    if (!(value > 0) || !std::isfinite(value))
        return LogRefused(*this, "mass " + Format(value) + " must be positive and finite");
    // Both bounds are themselves accepted.
    if (value < PhysicsLimits::MIN_MASS || value > PhysicsLimits::MAX_MASS)
        return LogRefused(*this, "mass " + Format(value) + " is outside " + Format(PhysicsLimits::MIN_MASS) +
                                     ".." + Format(PhysicsLimits::MAX_MASS));
    ChangeSetting(mass, value);
}

// Stored without telling the world, unlike mass, so a change here does not trigger
// BodySettingsChanged.
void RigidBody::SetDrag(float value) {
    if (AcceptsLength(*this, "drag", value)) drag = value;
}

void RigidBody::SetAngularDrag(float value) {
    if (AcceptsLength(*this, "angularDrag", value)) angularDrag = value;
}

void RigidBody::SetUseGravity(bool value) {
    ChangeSetting(useGravity, value);
}

void RigidBody::SetIsKinematic(bool value) {
    ChangeSetting(isKinematic, value);
}

void RigidBody::SetConstraints(RigidBodyConstraints value) {
    const int bits = static_cast<int>(value);
    // FreezeAll is 126, so bit 0 and the bits from 128 up are refused: 48 (X and Y rotation)
    // passes, while 1 or 129 does not. This matters for Reflect, which casts a plain int to the
    // enum.
    if ((bits & ~static_cast<int>(RigidBodyConstraints::FreezeAll)) != 0)
        return LogRefused(*this, "constraints " + std::to_string(bits) + " hold unknown flags");
    ChangeSetting(constraints, value);
}

Vector3 RigidBody::Velocity() const {
    return proxy ? FromBullet(proxy->Body().getLinearVelocity()) : velocity;
}

void RigidBody::SetVelocity(const Vector3& value) {
    if (!AcceptsWithin(*this, "velocity", value, PhysicsLimits::MAX_SPEED)) return;
    // The field is written even when a proxy exists, but Velocity() reads the proxy's body for as
    // long as there is one.
    velocity = value;
    if (proxy) proxy->SetVelocity(value);
}

Vector3 RigidBody::AngularVelocity() const {
    return proxy ? FromBullet(proxy->Body().getAngularVelocity()) : angularVelocity;
}

void RigidBody::SetAngularVelocity(const Vector3& value) {
    if (!AcceptsWithin(*this, "angular velocity", value, PhysicsLimits::MAX_SPEED)) return;
    angularVelocity = value;
    if (proxy) proxy->SetAngularVelocity(value);
}

Vector3 RigidBody::Position() const {
    return proxy ? FromBullet(proxy->TransformPose().getOrigin()) : GetTransform().Position();
}

void RigidBody::SetPosition(const Vector3& value) {
    if (!AcceptsWithin(*this, "position", value, PhysicsLimits::MAX_POSITION)) return;
    GetTransform().SetPosition(value);
    // Must follow the transform write, since the teleport takes its pose from there.
    if (proxy) proxy->TeleportToTransform();
}

Quaternion RigidBody::Rotation() const {
    return proxy ? FromBullet(proxy->TransformPose().getRotation()) : GetTransform().Rotation();
}

void RigidBody::SetRotation(const Quaternion& value) {
    if (!IsFinite(value)) return LogRefused(*this, "rotation is not finite");
    GetTransform().SetRotation(value);
    if (proxy) proxy->TeleportToTransform();
}

// Differs from SetPosition only in leaving out the teleport, which is what lets the next step
// treat the change as movement.
void RigidBody::MovePosition(const Vector3& value) {
    if (AcceptsWithin(*this, "position", value, PhysicsLimits::MAX_POSITION))
        GetTransform().SetPosition(value);
}

void RigidBody::MoveRotation(const Quaternion& value) {
    if (!IsFinite(value)) return LogRefused(*this, "rotation is not finite");
    GetTransform().SetRotation(value);
}

void RigidBody::AddForce(const Vector3& force, ForceMode mode) {
    // The force is checked first, so a non-finite one is refused even on a body that would ignore
    // it.
    if (AcceptsFinite(*this, "force", force) && proxy && !isKinematic) proxy->AddForce(force, mode);
}

bool RigidBody::IsSleeping() const {
    // A body without a proxy counts as awake.
    return proxy && !proxy->Body().isActive();
}

void RigidBody::Sleep() {
    if (proxy && !isKinematic) proxy->Sleep();
}

void RigidBody::WakeUp() {
    // The true forces activation, which Bullet otherwise skips for static and kinematic objects.
    if (proxy) proxy->Body().activate(true);
}

void RigidBody::Reflect(FieldVisitor& visitor) {
    Component::Reflect(visitor);
    // Each field comes with its setter, so that values arriving through the visitor meet the same
    // checks and notifications as those set from code.
    CheckedField(visitor, "mass", mass, [this](float v) { SetMass(v); });
    CheckedField(visitor, "drag", drag, [this](float v) { SetDrag(v); });
    CheckedField(visitor, "angularDrag", angularDrag, [this](float v) { SetAngularDrag(v); });
    CheckedField(visitor, "useGravity", useGravity, [this](bool v) { SetUseGravity(v); });
    CheckedField(visitor, "isKinematic", isKinematic, [this](bool v) { SetIsKinematic(v); });
    CheckedField(visitor, "constraints", static_cast<int>(constraints),
                 [this](int v) { SetConstraints(static_cast<RigidBodyConstraints>(v)); });
}

void RigidBody::OnEnable() {
    // Uses the world of this component's own engine, which need not be the current one that
    // PhysicsWorld::Get() answers for.
    PhysicsWorld::Install(GetEngine()).Add(*this);
}

void RigidBody::OnDisable() {
    if (world) world->Remove(*this);
}

} // namespace gatecrash::platform

/*
 * Holds the settings that collider shapes share and passes their changes on to the physics world.
 * OnEnable adds the collider, an accepted change has it rebuilt, and OnDisable or the destructor
 * removes it. The proxy supplies the attached body and the bounds while there is one.
 */
#include "platform/physics/Collider.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/BodyProxy.h"
#include "platform/physics/CheckedField.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/PhysicsLog.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace gatecrash::platform {
namespace {
const auto registration = ComponentRegistration<Collider>("Collider");
} // namespace

Collider::~Collider() {
    if (world) world->Remove(*this);
}

void Collider::SetCenter(const Vector3& value) {
    if (value == center || !AcceptsWithin(*this, "center", value, PhysicsLimits::MAX_POSITION)) return;
    center = value;
    ShapeChanged();
}

void Collider::SetIsTrigger(bool value) {
    if (value == isTrigger) return;
    isTrigger = value;
    ShapeChanged();
}

RigidBody* Collider::AttachedRigidbody() const {
    return proxy && proxy->Body() ? &proxy->Body()->Owner() : nullptr;
}

Bounds Collider::GetBounds() const {
    if (!proxy) return {};
    btVector3 min;
    btVector3 max;
    // Worked out on demand from the current pose, so it lacks the contact margin that the
    // broadphase box has.
    proxy->Shape().getAabb(proxy->WorldPose(), min, max);
    return Bounds::FromMinMax(FromBullet(min), FromBullet(max));
}

void Collider::Reflect(FieldVisitor& visitor) {
    Component::Reflect(visitor);
    CheckedField(visitor, "center", center, [this](const Vector3& v) { SetCenter(v); });
    CheckedField(visitor, "isTrigger", isTrigger, [this](bool v) { SetIsTrigger(v); });
}

void Collider::OnEnable() {
    // Install is called here rather than reading `world`, which is null until the collider is in
    // one.
    PhysicsWorld::Install(GetEngine()).Add(*this);
}

void Collider::OnDisable() {
    if (world) world->Remove(*this);
}

void Collider::ShapeChanged() {
    // Outside a world there is nothing to rebuild: the shape is made from the fields as they stand
    // when the proxy is built.
    if (world) world->Rebuild(*this);
}

void Collider::SetLength(float& field, float value, std::string_view name) {
    // A NaN never equals the field, so it cannot slip out as unchanged and goes on to the check.
    if (value == field || !AcceptsExtent(*this, name, value)) return;
    field = value;
    ShapeChanged();
}

} // namespace gatecrash::platform

/*
 * Keeps a box's full edge lengths and hands Bullet a shape made from them; a size set by code or
 * read through Reflect passes the same check, and an accepted change ends in ShapeChanged.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/CheckedField.h"
#include "platform/physics/PhysicsLog.h"
#include "platform/physics/PhysicsMath.h"

#include <btBulletCollisionCommon.h>

namespace gatecrash::platform {
namespace {
const auto registration = ComponentRegistration<BoxCollider>("BoxCollider");
} // namespace

void BoxCollider::SetSize(const Vector3& value) {
    if (value == size || !AcceptsExtent(*this, "size", value)) return;
    size = value;
    ShapeChanged();
}

void BoxCollider::Reflect(FieldVisitor& visitor) {
    Collider::Reflect(visitor);
    CheckedField(visitor, "size", size, [this](const Vector3& v) { SetSize(v); });
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
    // btBoxShape takes half extents: size (2, 1, 4) under scale (1, 3, 1) gives (1, 1.5, 2).
    return std::make_unique<btBoxShape>(ToBullet(Vector3::Scale(size, scale) * 0.5f));
}

} // namespace gatecrash::platform

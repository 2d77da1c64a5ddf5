/*
 * Feeds code and visited fields through the same radius setter, and applies the world scale only
 * when a Bullet shape is created.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/CheckedField.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace gatecrash::platform {
namespace {
const auto registration = ComponentRegistration<SphereCollider>("SphereCollider");
} // namespace

void SphereCollider::SetRadius(float value) {
    SetLength(radius, value, "radius");
}

void SphereCollider::Reflect(FieldVisitor& visitor) {
    Collider::Reflect(visitor);
    CheckedField(visitor, "radius", radius, [this](float v) { SetRadius(v); });
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
    // A btSphereShape has one radius, so radius 0.5 under scale (1, 3, 2) gives 1.5.
    return std::make_unique<btSphereShape>(radius * std::max({scale.x, scale.y, scale.z}));
}

} // namespace gatecrash::platform

/*
 * Keeps a capsule's radius, total height and axis, and turns them into the Bullet capsule class
 * for that axis. Setters check a value before storing it, and Reflect goes through them too.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/CheckedField.h"
#include "platform/physics/PhysicsLog.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <string>

namespace gatecrash::platform {
namespace {
const auto registration = ComponentRegistration<CapsuleCollider>("CapsuleCollider");
} // namespace

void CapsuleCollider::SetRadius(float value) {
    SetLength(radius, value, "radius");
}

void CapsuleCollider::SetHeight(float value) {
    SetLength(height, value, "height");
}

void CapsuleCollider::SetDirection(int value) {
    if (value == direction) return;
    // CreateShape indexes the scale with this value, so nothing outside 0 to 2 may be stored.
    if (value < 0 || value > 2)
        return LogRefused(*this, "direction " + std::to_string(value) + " must be 0 (X), 1 (Y) or 2 (Z)");
    direction = value;
    ShapeChanged();
}

void CapsuleCollider::Reflect(FieldVisitor& visitor) {
    Collider::Reflect(visitor);
    CheckedField(visitor, "radius", radius, [this](float v) { SetRadius(v); });
    CheckedField(visitor, "height", height, [this](float v) { SetHeight(v); });
    CheckedField(visitor, "direction", direction, [this](int v) { SetDirection(v); });
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
    const float axisScale = scale[direction];
    // A capsule has one radius for both cross axes, so the larger scale wins; direction 1 compares
    // components 2 and 0.
    const float sideScale = std::max(scale[(direction + 1) % 3], scale[(direction + 2) % 3]);
    // Radius 0.5 and height 2 along Y under scale (1, 3, 2) give radius 1 and a straight part of 6
    // - 2 = 4.
    const float scaledRadius = radius * sideScale;
    // Bullet measures the straight part only; a height below the two caps leaves a ball.
    const float straight = std::max(0.0f, height * axisScale - 2 * scaledRadius);
    switch (direction) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(scaledRadius, straight);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(scaledRadius, straight);
    // Bullet's plain btCapsuleShape runs along Y, which is direction 1.
    default:
        return std::make_unique<btCapsuleShape>(scaledRadius, straight);
    }
}

} // namespace gatecrash::platform

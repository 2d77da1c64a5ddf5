#pragma once

#include "platform/physics/Collider.h"

namespace gatecrash::platform {

// A capsule of total `height` (end to end) along the axis `direction` (0 = X, 1 = Y, 2 = Z); a height below
// twice the radius makes it a ball.
class CapsuleCollider : public Collider {
public:
    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
    int Direction() const { return direction; }
    void SetDirection(int value);

    void Reflect(FieldVisitor& visitor) override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

private:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

} // namespace gatecrash::platform

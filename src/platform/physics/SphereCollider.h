#pragma once

#include "platform/physics/Collider.h"

namespace gatecrash::platform {

// A ball of `radius` around the centre; it scales with the largest axis of the world scale.
class SphereCollider : public Collider {
public:
    float Radius() const { return radius; }
    // A negative or non-finite radius is refused with an error line.
    void SetRadius(float value);

    void Reflect(FieldVisitor& visitor) override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

private:
    float radius = 0.5f;
};

} // namespace gatecrash::platform

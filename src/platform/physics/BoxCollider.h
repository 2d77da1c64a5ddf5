#pragma once

#include "platform/physics/Collider.h"

namespace gatecrash::platform {

// A box of `size` around the centre.
class BoxCollider : public Collider {
public:
    const Vector3& Size() const { return size; }
    // A negative or non-finite size is refused with an error line.
    void SetSize(const Vector3& value);

    void Reflect(FieldVisitor& visitor) override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

private:
    Vector3 size = Vector3::One();
};

} // namespace gatecrash::platform

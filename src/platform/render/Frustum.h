#pragma once

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"

#include <array>

namespace gatecrash::platform {

// The six planes of a view-projection matrix (GL clip space), for culling world-space boxes.
class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProjection);

    // False only when the box lies wholly outside one plane.
    bool Intersects(const Bounds& box) const;

private:
    struct Plane {
        Vector3 normal;
        float distance = 0;
    };
    std::array<Plane, 6> planes;
};

} // namespace gatecrash::platform

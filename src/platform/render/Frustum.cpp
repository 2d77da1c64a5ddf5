#include "platform/render/Frustum.h"

#include <cmath>

namespace gatecrash::platform {

Frustum::Frustum(const Matrix4x4& m) {
    // Each plane is the w row plus or minus the x, y or z row: -w <= x, y, z <= w inside.
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            const float sign = side == 0 ? 1.0f : -1.0f;
            Plane& plane = planes[static_cast<std::size_t>(axis * 2 + side)];
            plane.normal = {m(3, 0) + sign * m(axis, 0), m(3, 1) + sign * m(axis, 1),
                            m(3, 2) + sign * m(axis, 2)};
            plane.distance = m(3, 3) + sign * m(axis, 3);
        }
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Plane& plane : planes) {
        const Vector3& n = plane.normal;
        const float reach =
            std::fabs(n.x) * box.extents.x + std::fabs(n.y) * box.extents.y + std::fabs(n.z) * box.extents.z;
        if (Vector3::Dot(n, box.center) + plane.distance + reach < 0) return false;
    }
    return true;
}

} // namespace gatecrash::platform

/*
 * Carries boxes and flat rectangles through a matrix, treating it as affine, and builds boxes
 * around points.
 */
#include "platform/render/RenderMath.h"

#include <cmath>

namespace gatecrash::platform {

// The absolute matrix entries give the furthest reach along each world axis without visiting eight
// corners. Extents (1, 2, 3) turned 90 degrees about z become (2, 1, 3).
Bounds RenderMath::TransformBounds(const Matrix4x4& matrix, const Bounds& local) {
    const Vector3 centre = matrix.MultiplyPoint3x4(local.center);
    Vector3 extents;
    for (int row = 0; row < 3; ++row)
        extents[row] = std::fabs(matrix(row, 0)) * local.extents.x +
                       std::fabs(matrix(row, 1)) * local.extents.y +
                       std::fabs(matrix(row, 2)) * local.extents.z;
    Bounds world;
    world.center = centre;
    world.extents = extents;
    return world;
}

Bounds RenderMath::Around(std::span<const Vector3> points) {
    // Starting from the first point keeps the origin out of the box unless the points span it.
    Bounds box(points.front(), Vector3::Zero());
    for (const Vector3& point : points)
        box.Encapsulate(point);
    return box;
}

std::array<Vector3, 4> RenderMath::Corners(const Matrix4x4& matrix, float xMin, float yMin, float xMax,
                                           float yMax) {
    return {matrix.MultiplyPoint3x4({xMin, yMin, 0}), matrix.MultiplyPoint3x4({xMin, yMax, 0}),
            matrix.MultiplyPoint3x4({xMax, yMax, 0}), matrix.MultiplyPoint3x4({xMax, yMin, 0})};
}

} // namespace gatecrash::platform

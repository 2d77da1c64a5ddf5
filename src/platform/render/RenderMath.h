#pragma once

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"

#include <array>
#include <span>

namespace gatecrash::platform {

// Matrix helpers the passes share.
class RenderMath {
public:
    // The world box around a local box carried by the matrix.
    static Bounds TransformBounds(const Matrix4x4& matrix, const Bounds& local);
    // The box around the points; there must be at least one.
    static Bounds Around(std::span<const Vector3> points);
    // The four corners of a local XY rect (bottom left, top left, top right, bottom right) in world space.
    static std::array<Vector3, 4> Corners(const Matrix4x4& matrix, float xMin, float yMin, float xMax,
                                          float yMax);
};

} // namespace gatecrash::platform

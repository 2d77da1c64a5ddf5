#pragma once

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace gatecrash::platform {

class FieldVisitor;

// A control point of a Bézier spline. `tangent` is the handle on the side of the previous point, `tangent2`
// the handle towards the next one; both are positions in the same space as `position`.
struct SplinePoint {
    Vector3 position;
    Vector3 tangent;
    Vector3 tangent2;
    Vector3 normal = Vector3::Up();
    float size = 1.0f;
    Color color = Color::White();

    SplinePoint() = default;
    // Handles on the point itself: the curve leaves and reaches it in a straight line.
    explicit SplinePoint(const Vector3& position)
        : position(position), tangent(position), tangent2(position) {}
    SplinePoint(const Vector3& position, const Vector3& tangent, const Vector3& tangent2)
        : position(position), tangent(tangent), tangent2(tangent2) {}

    // Positions through the matrix, the normal through the rotation alone.
    SplinePoint Transformed(const Matrix4x4& matrix, const Quaternion& rotation) const;

    void Reflect(FieldVisitor& v);
};

} // namespace gatecrash::platform

/*
 * Moves a control point into another space and hands its fields by name to a visitor; size and
 * color pass through unchanged.
 */
#include "platform/spline/SplinePoint.h"

#include "platform/core/FieldVisitor.h"

namespace gatecrash::platform {

SplinePoint SplinePoint::Transformed(const Matrix4x4& matrix, const Quaternion& rotation) const {
    SplinePoint result = *this;
    result.position = matrix.MultiplyPoint3x4(position);
    result.tangent = matrix.MultiplyPoint3x4(tangent);
    result.tangent2 = matrix.MultiplyPoint3x4(tangent2);
    // Normalized again, so the stored normal need not have unit length for the result to have it.
    result.normal = (rotation * normal).Normalized();
    return result;
}

void SplinePoint::Reflect(FieldVisitor& v) {
    Field(v, "position", position);
    Field(v, "tangent", tangent);
    Field(v, "tangent2", tangent2);
    Field(v, "normal", normal);
    Field(v, "size", size);
    Field(v, "color", color);
}

} // namespace gatecrash::platform

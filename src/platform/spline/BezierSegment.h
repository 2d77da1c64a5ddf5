#pragma once

#include "platform/math/Vector3.h"

namespace gatecrash::platform {

// One cubic Bézier piece of a spline, from p0 to p3 with handles p1 and p2, over t in [0, 1].
struct BezierSegment {
    Vector3 p0;
    Vector3 p1;
    Vector3 p2;
    Vector3 p3;

    Vector3 Position(float t) const;
    Vector3 Derivative(float t) const;
    // Unit direction of travel, also where the derivative vanishes (a handle lying on its point); zero only
    // for a segment collapsed to a point.
    Vector3 Direction(float t) const;
    // Arc length between two parameters (Gauss-Legendre; accurate for the short spans the tables use).
    double Length(double from, double to) const;
};

} // namespace gatecrash::platform

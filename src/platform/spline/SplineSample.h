#pragma once

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace gatecrash::platform {

// The state of a spline at one percent: where it is, which way it runs (unit tangent) and its unit normal.
struct SplineSample {
    Vector3 position;
    Vector3 forward = Vector3::Forward();
    Vector3 up = Vector3::Up();
    float size = 1.0f;
    Color color = Color::White();
    double percent = 0.0;

    Vector3 Right() const { return Vector3::Cross(up, forward).Normalized(); }
    Quaternion Rotation() const { return Quaternion::LookRotation(forward, up); }
};

} // namespace gatecrash::platform

#pragma once

#include "platform/spline/SplineTracer.h"

namespace gatecrash::platform {

// Moves its object along a spline each frame, `followSpeed` length units per second of scaled time (a
// negative speed runs backwards), and stops at the end it runs into.
class SplineFollower : public SplineTracer {
public:
    float followSpeed = 1.0f;
    bool follow = true;

    void Reflect(FieldVisitor& v) override;

protected:
    void OnUpdate() override;
};

} // namespace gatecrash::platform

#pragma once

// First: its assertion helpers write testing:: unqualified, which must not find gatecrash::testing.
#include "spline/SplineTestSupport.h"
#include "support/EngineFixture.h"

#include "platform/spline/SplineComputer.h"

#include <vector>

namespace gatecrash::testing {

// An engine with one world-space spline object laid along the given points.
class SplineFixture : public EngineFixture {
protected:
    explicit SplineFixture(std::vector<platform::SplinePoint> points)
        : spline(Create("Spline").AddComponent<platform::SplineComputer>()) {
        spline.SetPoints(std::move(points));
    }

    platform::SplineComputer& spline;
};

} // namespace gatecrash::testing

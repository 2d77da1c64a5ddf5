#pragma once

#include "platform/math/Vector3.h"

#include <cstddef>
#include <vector>

namespace gatecrash::platform {

struct BezierSegment;

// The arc length of one Bézier segment, measured at knots in t. Knots are added until a cubic model of the
// arc length between neighbours (from their lengths and end speeds) is exact to a tight tolerance and no step
// bends sharply, so the parameter at a given length can be read back precisely, even around tight hooks where
// the curve nearly stops.
class SegmentMeasure {
public:
    void Measure(const BezierSegment& segment);

    std::size_t Steps() const { return knots.size() - 1; }
    double Length() const { return knots.back().distance; }
    double StepStart(std::size_t step) const { return knots[step].distance; }
    double StepLength(std::size_t step) const { return knots[step + 1].distance - knots[step].distance; }
    // Radians between the directions at the two ends of the step.
    double StepTurn(std::size_t step) const;
    // The parameter t at which the arc length from the segment's start reaches `distance`, within `step`.
    double Solve(std::size_t step, double distance) const;

private:
    struct Knot {
        double t;
        double distance;
        double speed;
        Vector3 direction;
    };
    void Refine(const BezierSegment& segment, double from, double to, double length, int depth);

    std::vector<Knot> knots;
};

} // namespace gatecrash::platform

/*
 * Tabulates arc length along a Bézier segment and inverts it. Measure fills the knots from t = 0
 * to 1, with Refine halving a step until the length model fits; Solve then finds t for a distance
 * inside one step. Measure must run before the knots are read.
 */
#include "platform/spline/SegmentMeasure.h"

#include "platform/spline/BezierSegment.h"

#include <algorithm>
#include <cmath>

namespace gatecrash::platform {

namespace {

constexpr int BASE_STEPS = 8;
// Eight halvings of a base step of 1/8 give a smallest step of 1/2048, which bounds the recursion
// and the table.
constexpr int MAX_DEPTH = 8;
// Largest miss of the cubic length model at a step's middle, relative to (1 + step length).
constexpr double MODEL_TOLERANCE = 1e-7;
// A step whose end directions differ more than this (cosine of 60 degrees) is split.
constexpr float MIN_STEP_ALIGNMENT = 0.5f;
constexpr int SOLVE_ITERATIONS = 24;
constexpr double SOLVE_TOLERANCE = 1e-12;

} // namespace

void SegmentMeasure::Measure(const BezierSegment& segment) {
    knots.clear();
    knots.push_back({0.0, 0.0, segment.Derivative(0.0f).Magnitude(), segment.Direction(0.0f)});
    // Each Refine call starts from the last knot pushed, so steps must be visited left to right.
    for (int j = 0; j < BASE_STEPS; ++j) {
        const double from = double(j) / BASE_STEPS;
        const double to = double(j + 1) / BASE_STEPS;
        Refine(segment, from, to, segment.Length(from, to), 0);
    }
}

void SegmentMeasure::Refine(const BezierSegment& segment, double from, double to, double length, int depth) {
    const Knot start = knots.back();
    const double middle = (from + to) * 0.5;
    const double firstHalf = segment.Length(from, middle);
    const double endSpeed = segment.Derivative(float(to)).Magnitude();
    const Vector3 endDirection = segment.Direction(float(to));
    // The cubic Hermite model at its middle. With length 1, a step of 0.125 and speeds 10 and 6 it
    // predicts 0.5 + 0.125 * 0.125 * 4 = 0.5625, which is compared with the integrated first half.
    const double predicted = 0.5 * length + 0.125 * (to - from) * (start.speed - endSpeed);
    const bool missed = std::fabs(predicted - firstHalf) > MODEL_TOLERANCE * (1.0 + length);
    const bool bends = Vector3::Dot(start.direction, endDirection) < MIN_STEP_ALIGNMENT;
    if (depth < MAX_DEPTH && (missed || bends)) {
        Refine(segment, from, middle, firstHalf, depth + 1);
        // The second half gets the remainder, so both halves add up to the parent's length.
        Refine(segment, middle, to, length - firstHalf, depth + 1);
        return;
    }
    knots.push_back({to, start.distance + length, endSpeed, endDirection});
}

double SegmentMeasure::StepTurn(std::size_t step) const {
    const Vector3& a = knots[step].direction;
    const Vector3& b = knots[step + 1].direction;
    // Unlike acos of the dot product, this stays precise for small angles and cannot leave its
    // domain through rounding.
    return std::atan2(Vector3::Cross(a, b).Magnitude(), Vector3::Dot(a, b));
}

// Bracketed Newton on the cubic Hermite model of the arc length over the step.
double SegmentMeasure::Solve(std::size_t step, double distance) const {
    const Knot& a = knots[step];
    const Knot& b = knots[step + 1];
    const double dt = b.t - a.t;
    const double s0 = a.distance, s1 = b.distance;
    // Speeds are per unit of t; scaled by dt they become slopes over u, which runs from 0 to 1
    // across the step.
    const double v0 = a.speed * dt, v1 = b.speed * dt;
    // A step without length has no unique answer and would divide by zero below.
    if (s1 <= s0) return a.t;
    double lo = 0.0, hi = 1.0;
    // Starts from the linear guess; a distance outside the step ends at the nearer knot.
    double u = std::clamp((distance - s0) / (s1 - s0), 0.0, 1.0);
    for (int i = 0; i < SOLVE_ITERATIONS; ++i) {
        const double u2 = u * u, u3 = u2 * u;
        const double error = (2 * u3 - 3 * u2 + 1) * s0 + (u3 - 2 * u2 + u) * v0 + (-2 * u3 + 3 * u2) * s1 +
                             (u3 - u2) * v1 - distance;
        if (std::fabs(error) <= SOLVE_TOLERANCE * (1.0 + s1)) break;
        (error > 0 ? hi : lo) = u;
        const double slope = (6 * u2 - 6 * u) * (s0 - s1) + (3 * u2 - 4 * u + 1) * v0 + (3 * u2 - 2 * u) * v1;
        // A slope that is not positive yields -1, which lies below the bracket and so forces the
        // bisection in the next line.
        const double next = slope > 0 ? u - error / slope : -1.0;
        u = (next > lo && next < hi) ? next : (lo + hi) * 0.5;
    }
    return a.t + u * dt;
}

} // namespace gatecrash::platform

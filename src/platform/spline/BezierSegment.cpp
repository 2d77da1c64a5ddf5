#include "platform/spline/BezierSegment.h"

#include <array>

namespace gatecrash::platform {

namespace {

// Five-point Gauss-Legendre nodes and weights on [-1, 1].
constexpr std::array<double, 5> GAUSS_NODES = {0.0, -0.5384693101056831, 0.5384693101056831,
                                               -0.9061798459386640, 0.9061798459386640};
constexpr std::array<double, 5> GAUSS_WEIGHTS = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                                 0.2369268850561891, 0.2369268850561891};

// Directions are taken from vectors far shorter than the usual normalising threshold: near a handle lying on
// its point the derivative is tiny but still exact in direction.
constexpr float MIN_DIRECTION_LENGTH = 1e-20f;

Vector3 Unit(const Vector3& v) {
    const float length = v.Magnitude();
    return length > MIN_DIRECTION_LENGTH ? v / length : Vector3::Zero();
}

} // namespace

Vector3 BezierSegment::Position(float t) const {
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

Vector3 BezierSegment::Derivative(float t) const {
    const float u = 1.0f - t;
    return (p1 - p0) * (3.0f * u * u) + (p2 - p1) * (6.0f * u * t) + (p3 - p2) * (3.0f * t * t);
}

Vector3 BezierSegment::Direction(float t) const {
    // Where the first derivative vanishes the curve leaves along the next non-zero one (arriving at t = 1,
    // the second derivative points backwards).
    const Vector3 first = Unit(Derivative(t));
    if (first != Vector3::Zero()) return first;
    const float u = 1.0f - t;
    const Vector3 second =
        Unit(((p2 - p1 * 2.0f + p0) * u + (p3 - p2 * 2.0f + p1) * t) * (t < 1.0f ? 1.0f : -1.0f));
    if (second != Vector3::Zero()) return second;
    return Unit(p3 - p2 * 3.0f + p1 * 3.0f - p0);
}

double BezierSegment::Length(double from, double to) const {
    const double half = (to - from) * 0.5;
    const double middle = (to + from) * 0.5;
    double sum = 0.0;
    for (std::size_t i = 0; i < GAUSS_NODES.size(); ++i)
        sum += GAUSS_WEIGHTS[i] * Derivative(static_cast<float>(middle + half * GAUSS_NODES[i])).Magnitude();
    return sum * half;
}

} // namespace gatecrash::platform

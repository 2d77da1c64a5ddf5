#pragma once

#include "math/MathTestSupport.h"
#include "platform/spline/SplinePoint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gatecrash::platform::splinetest {

constexpr float CIRCLE_HANDLE = 0.5523f;

// A straight segment with its handles a third of the way in.
inline std::vector<SplinePoint> StraightLine(const Vector3& from, const Vector3& to) {
    const Vector3 third = (to - from) / 3.0f;
    return {SplinePoint(from, from - third, from + third), SplinePoint(to, to - third, to + third)};
}

// A quarter circle about the origin in the XZ plane, from +X to +Z.
inline std::vector<SplinePoint> QuarterCircle(float radius) {
    const float handle = CIRCLE_HANDLE * radius;
    return {SplinePoint({radius, 0, 0}, {radius, 0, -handle}, {radius, 0, handle}),
            SplinePoint({0, 0, radius}, {handle, 0, radius}, {-handle, 0, radius})};
}

// Uneven handles, a rise, and a kinked join: speeds along the curve vary a lot.
inline std::vector<SplinePoint> Wiggle() {
    return {SplinePoint({0, 0, 0}, {0, 0, -1}, {0, 0, 6}), SplinePoint({3, 1, 4}, {3, 1, 3.5f}, {5, 1, 4}),
            SplinePoint({4, 2, 10}, {8, 2, 8}, {4, 2, 10.2f}), SplinePoint({0, 0, 12})};
}

// Handles on the points: straight pieces whose parameter speed drops to zero at every point.
inline std::vector<SplinePoint> Polyline() {
    return {SplinePoint({0, 0, 0}), SplinePoint({0, 0, 4}), SplinePoint({3, 0, 4}), SplinePoint({3, 2, 8})};
}

// The same Bézier pieces as a dense polyline by parameter, measured in double precision independently of the
// library's tables.
class ReferenceCurve {
public:
    explicit ReferenceCurve(const std::vector<SplinePoint>& points, int stepsPerPiece = 20000) {
        samples.push_back(Bezier(points[0], points[1], 0.0));
        cumulative.push_back(0.0);
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            for (int s = 1; s <= stepsPerPiece; ++s) {
                const Point next = Bezier(points[i], points[i + 1], double(s) / stepsPerPiece);
                cumulative.push_back(cumulative.back() + Distance(samples.back(), next));
                samples.push_back(next);
            }
    }

    double Length() const { return cumulative.back(); }

    Vector3 AtDistance(double distance) const {
        const auto it = std::lower_bound(cumulative.begin(), cumulative.end(), distance);
        const std::size_t i = std::clamp<std::size_t>(it - cumulative.begin(), 1, cumulative.size() - 1);
        const double span = cumulative[i] - cumulative[i - 1];
        const double t = span > 0 ? (distance - cumulative[i - 1]) / span : 0.0;
        const Point& a = samples[i - 1];
        const Point& b = samples[i];
        return {float(a.x + (b.x - a.x) * t), float(a.y + (b.y - a.y) * t), float(a.z + (b.z - a.z) * t)};
    }

private:
    struct Point {
        double x, y, z;
    };

    static double Distance(const Point& a, const Point& b) {
        return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
    }

    static Point Bezier(const SplinePoint& a, const SplinePoint& b, double t) {
        const double u = 1.0 - t;
        const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
        auto axis = [&](float Vector3::*c) {
            return w0 * (a.position.*c) + w1 * (a.tangent2.*c) + w2 * (b.tangent.*c) + w3 * (b.position.*c);
        };
        return {axis(&Vector3::x), axis(&Vector3::y), axis(&Vector3::z)};
    }

    std::vector<Point> samples;
    std::vector<double> cumulative;
};

} // namespace gatecrash::platform::splinetest

#pragma once

#include "platform/spline/SplinePoint.h"
#include "platform/spline/SplineSample.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gatecrash::platform {

struct BezierSegment;
class SegmentMeasure;

enum class SplineDirection { Forward, Backward };

// The math of a spline without a scene: cubic Bézier pieces between consecutive points, measured into a table
// of samples evenly spaced in arc length. A percent is the fraction of the arc length, so percent and
// distance convert exactly, and evaluating is one table lookup plus a cubic blend.
class SplinePath {
public:
    SplinePath() = default;
    explicit SplinePath(std::vector<SplinePoint> points) { SetPoints(std::move(points)); }

    // Replaces the points and rebuilds the tables at once.
    void SetPoints(std::vector<SplinePoint> points);
    const std::vector<SplinePoint>& Points() const { return points; }
    std::size_t PointCount() const { return points.size(); }
    double Length() const { return length; }

    // Percents are clamped to [0, 1]; an empty path gives a default sample.
    SplineSample Evaluate(double percent) const;
    double CalculateLength(double from = 0.0, double to = 1.0) const;
    // The percent reached by moving `distance` along the path, stopping at either end.
    double Travel(double from, double distance, SplineDirection direction = SplineDirection::Forward) const;
    // The nearest point of the path to `point`.
    SplineSample Project(const Vector3& point) const;

    static double ClampPercent(double percent);

private:
    struct Node {
        Vector3 position;
        Vector3 tangent; // unit
        Vector3 up;      // unit, at right angles to the tangent
        float size;
        Color color;
    };
    // The table of one measuring step of a Bézier segment: nodes evenly spaced in arc length from its start
    // to its end, as dense as its turning needs, so no blend reaches across a join (where the direction may
    // turn sharply) or across a tight bend.
    struct Piece {
        double start; // arc length at the piece's first node
        double length;
        double perStep;      // intervals per unit of arc length
        float step;          // arc length between its nodes
        std::uint32_t first; // index of its first node
        std::uint32_t intervals;
    };
    // The curve between two neighbouring nodes in power form, so evaluating it is a few multiply-adds.
    struct Cubic {
        Vector3 c0, c1, c2, c3;
        Vector3 Position(float u) const { return ((c3 * u + c2) * u + c1) * u + c0; }
        Vector3 Slope(float u) const { return (c3 * (3.0f * u) + c2 * 2.0f) * u + c1; }
        Vector3 Curvature(float u) const { return c3 * (6.0f * u) + c2 * 2.0f; }
    };

    void Rebuild();
    void FillBuckets();
    void FillCurves();
    static Cubic CurveBetween(const Node& a, const Node& b, float step);
    void AddPiece(const BezierSegment& segment, std::size_t index, const SegmentMeasure& measure,
                  std::size_t step, double segmentStart, bool joined);
    Node NodeAt(const BezierSegment& segment, std::size_t index, float t, const Vector3& previousUp) const;
    Node NodeAtPoint(const SplinePoint& point) const;
    SplineSample SampleOf(const Node& node, double percent) const;
    const Piece& PieceAt(double percent, double distance) const;
    double NearestPercent(const Vector3& point) const;

    std::vector<SplinePoint> points;
    std::vector<Piece> pieces;
    // Even slices of the arc length, each naming the piece its start falls in: finds a piece in O(1).
    std::vector<std::uint32_t> buckets;
    std::vector<Node> nodes;
    std::vector<Cubic> curves; // curves[k] runs from nodes[k] to nodes[k + 1]
    double length = 0.0;
};

} // namespace gatecrash::platform

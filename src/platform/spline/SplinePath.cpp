/*
 * Turns control points into tables that answer queries by arc length. Rebuild measures each Bézier
 * segment in steps, AddPiece samples the steps into nodes, FillBuckets indexes the pieces by
 * distance and FillCurves fits a cubic between neighbouring nodes. Both fill steps must come last,
 * since they need the total length and the finished node list. Evaluate goes from percent to
 * distance to piece to interval and blends there; Project searches the chords between nodes,
 * refines on the same cubics and ends in Evaluate. Without pieces, a single node or a default
 * sample stands in for the path.
 */
#include "platform/spline/SplinePath.h"

#include "platform/spline/BezierSegment.h"
#include "platform/spline/SegmentMeasure.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gatecrash::platform {

namespace {

// More slices than pieces keep the forward walk in PieceAt short.
constexpr std::size_t BUCKETS_PER_PIECE = 4;
// Limits on one table interval: its length and how far the direction turns along it.
constexpr double MAX_NODE_SPACING = 0.5;
constexpr double MAX_NODE_TURN = 0.05; // radians
// Bounds the table of one step: beyond 8192 units (16384 intervals of 0.5) the nodes move further
// apart instead of growing in number.
constexpr std::size_t MAX_INTERVALS = 1 << 14;
// Shorter paths count as a single point.
constexpr double MIN_LENGTH = 1e-6;
constexpr int PROJECT_ITERATIONS = 4;

// `up` turned to be at right angles to `direction` (of any length), falling back when it runs along it.
Vector3 Perpendicular(const Vector3& up, const Vector3& direction, const Vector3& fallback) {
    constexpr float MIN_SQUARED = Vector3::NORMALIZE_EPSILON * Vector3::NORMALIZE_EPSILON;
    const float directionSquared = direction.SqrMagnitude();
    if (directionSquared <= 0.0f) return up.Normalized();
    const float inverse = 1.0f / directionSquared;
    // Removes the part of `up` that runs along `direction`; dividing by the squared length is what
    // lets callers pass a raw slope. For up (0, 1, 0) and direction (0, 2, 2) the factor is 2 / 8,
    // leaving (0, 0.5, -0.5).
    Vector3 flat = up - direction * (Vector3::Dot(up, direction) * inverse);
    float squared = flat.SqrMagnitude();
    if (squared < MIN_SQUARED) {
        flat = fallback - direction * (Vector3::Dot(fallback, direction) * inverse);
        squared = flat.SqrMagnitude();
    }
    if (squared >= MIN_SQUARED) return flat * (1.0f / std::sqrt(squared));
    return Vector3::AnyPerpendicular(direction * (1.0f / std::sqrt(directionSquared)));
}

} // namespace

double SplinePath::ClampPercent(double percent) {
    // The negated test is what catches NaN, as each ordered comparison with it is false.
    if (!(percent > 0.0)) return 0.0; // NaN included
    return percent < 1.0 ? percent : 1.0;
}

void SplinePath::SetPoints(std::vector<SplinePoint> newPoints) {
    points = std::move(newPoints);
    Rebuild();
}

void SplinePath::Rebuild() {
    nodes.clear();
    curves.clear();
    pieces.clear();
    buckets.clear();
    length = 0.0;
    SegmentMeasure measure;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const BezierSegment segment{points[i].position, points[i].tangent2, points[i + 1].tangent,
                                    points[i + 1].position};
        measure.Measure(segment);
        bool joined = false; // the previous step's last node can start this one
        for (std::size_t step = 0; step < measure.Steps(); ++step) {
            // A step this short gets no piece, because AddPiece divides by its length. It still
            // counts in the total through measure.Length(), and the next piece then starts with a
            // node of its own.
            const bool kept = measure.StepLength(step) > MIN_LENGTH;
            if (kept) AddPiece(segment, i, measure, step, length, joined);
            joined = kept;
        }
        length += measure.Length();
    }
    if (!pieces.empty()) {
        FillBuckets();
        FillCurves();
    } else if (!points.empty()) {
        // Drops the tiny lengths of skipped steps, so Travel sees exactly zero and does not divide
        // by it.
        length = 0.0;
        nodes.push_back(NodeAtPoint(points.front()));
    }
}

void SplinePath::FillBuckets() {
    buckets.resize(pieces.size() * BUCKETS_PER_PIECE);
    std::uint32_t piece = 0;
    for (std::size_t b = 0; b < buckets.size(); ++b) {
        // Both pieces and slices are in rising order, so one pass fills the table. Pieces of
        // length 1 and 3 give eight slices of 0.5: the first two name piece 0, the rest piece 1.
        const double start = length * double(b) / double(buckets.size());
        while (piece + 1 < pieces.size() && pieces[piece + 1].start <= start)
            ++piece;
        buckets[b] = piece;
    }
}

// The cubic Hermite blend of two nodes' positions with their unit tangents scaled to the node spacing.
SplinePath::Cubic SplinePath::CurveBetween(const Node& a, const Node& b, float step) {
    const Vector3 m0 = a.tangent * step;
    const Vector3 m1 = b.tangent * step;
    // At u = 0 this gives a's position with slope m0, at u = 1 b's position with slope m1, so
    // neighbouring curves of a piece meet without a kink.
    return {a.position, m0, (b.position - a.position) * 3.0f - m0 * 2.0f - m1,
            (a.position - b.position) * 2.0f + m0 + m1};
}

void SplinePath::FillCurves() {
    // Sized like the nodes so that one index serves both. A node that ends a run starts no curve,
    // and its slot is never read, since lookups stay below the piece's interval count.
    curves.resize(nodes.size());
    for (const Piece& piece : pieces)
        for (std::uint32_t i = 0; i < piece.intervals; ++i)
            curves[piece.first + i] =
                CurveBetween(nodes[piece.first + i], nodes[piece.first + i + 1], piece.step);
}

// The nodes of one measuring step, as many as its length and its turning need. Inside a segment the curve is
// smooth, so a step shares its first node with the step before.
void SplinePath::AddPiece(const BezierSegment& segment, std::size_t index, const SegmentMeasure& measure,
                          std::size_t step, double segmentStart, bool joined) {
    const double pieceLength = measure.StepLength(step);
    // The stricter limit wins: a step 2 units long that turns 0.28 radians needs 4 intervals for
    // its length but 6 for its turning, so it gets 6.
    const double needed = std::max(std::ceil(pieceLength / MAX_NODE_SPACING),
                                   std::ceil(measure.StepTurn(step) / MAX_NODE_TURN));
    const auto intervals = static_cast<std::uint32_t>(std::clamp(needed, 1.0, double(MAX_INTERVALS)));
    // A joined piece starts at the node already stored last, and the loop below then begins at 1
    // so that this node is not added twice.
    const auto first = static_cast<std::uint32_t>(joined ? nodes.size() - 1 : nodes.size());
    pieces.push_back({segmentStart + measure.StepStart(step), pieceLength, intervals / pieceLength,
                      static_cast<float>(pieceLength / intervals), first, intervals});
    for (std::uint32_t k = joined ? 1 : 0; k <= intervals; ++k) {
        // The last node takes the exact length, so rounding cannot leave it short of the step's
        // end.
        const double along = k == intervals ? pieceLength : pieceLength * k / intervals;
        const float t = static_cast<float>(measure.Solve(step, measure.StepStart(step) + along));
        // The previous node's up is the fallback where the blended normal runs along the tangent,
        // so the orientation carries on instead of jumping. The first node has none before it and
        // uses its point's normal.
        nodes.push_back(NodeAt(segment, index, t, nodes.empty() ? points[index].normal : nodes.back().up));
    }
}

SplinePath::Node SplinePath::NodeAt(const BezierSegment& segment, std::size_t index, float t,
                                    const Vector3& previousUp) const {
    const SplinePoint& from = points[index];
    const SplinePoint& to = points[index + 1];
    Node node;
    node.position = segment.Position(t);
    node.tangent = segment.Direction(t);
    node.up = Perpendicular(Vector3::Lerp(from.normal, to.normal, t), node.tangent, previousUp);
    // Size and colour blend by the Bézier parameter, not by distance, so the halfway value need
    // not fall in the middle of the segment's length.
    node.size = Mathf::Lerp(from.size, to.size, t);
    node.color = Color::Lerp(from.color, to.color, t);
    return node;
}

SplinePath::Node SplinePath::NodeAtPoint(const SplinePoint& point) const {
    Vector3 forward = (point.tangent2 - point.position).Normalized();
    // A handle lying on its point gives no direction, so the forward axis is used.
    if (forward == Vector3::Zero()) forward = Vector3::Forward();
    return {point.position, forward, Perpendicular(point.normal, forward, Vector3::Up()), point.size,
            point.color};
}

SplineSample SplinePath::SampleOf(const Node& node, double percent) const {
    return {node.position, node.tangent, node.up, node.size, node.color, percent};
}

const SplinePath::Piece& SplinePath::PieceAt(double percent, double distance) const {
    // A percent of 1 lands one past the last slice, hence the min. The slice names the piece at
    // its start, and the walk passes over pieces that begin before `distance`; exactly on a join
    // the later piece is chosen.
    const auto bucket = static_cast<std::size_t>(percent * double(buckets.size()));
    std::uint32_t piece = buckets[std::min(bucket, buckets.size() - 1)];
    while (piece + 1 < pieces.size() && pieces[piece + 1].start <= distance)
        ++piece;
    return pieces[piece];
}

SplineSample SplinePath::Evaluate(double percent) const {
    percent = ClampPercent(percent);
    if (pieces.empty()) {
        SplineSample fixed = nodes.empty() ? SplineSample{} : SampleOf(nodes.front(), percent);
        fixed.percent = percent;
        return fixed;
    }
    const double distance = percent * length;
    const Piece& piece = PieceAt(percent, distance);
    // Position counted in intervals: with a start of 10 and 2 intervals per unit, distance 11.25
    // gives x = 2.5, so interval 2 and u = 0.5. The max keeps a rounding error below zero out of
    // the unsigned cast, and the limits on i and u hold the piece's end inside its last interval.
    const double x = std::max(0.0, (distance - piece.start) * piece.perStep);
    const std::uint32_t i = std::min(static_cast<std::uint32_t>(x), piece.intervals - 1);
    const float u = std::min(1.0f, static_cast<float>(x - i));
    const Cubic& curve = curves[piece.first + i];
    const Node& a = nodes[piece.first + i];
    const Node& b = nodes[piece.first + i + 1];
    SplineSample sample;
    sample.position = curve.Position(u);
    const Vector3 slope = curve.Slope(u);
    const float slopeLength = slope.Magnitude();
    // Hot path of every follower and wagon: one reciprocal instead of three divisions, and the normal is
    // straightened against the raw slope so it need not wait for the forward's square root.
    const bool moving = slopeLength > Vector3::NORMALIZE_EPSILON;
    sample.forward = moving ? slope * (1.0f / slopeLength) : a.tangent;
    sample.up = Perpendicular(Vector3::LerpUnclamped(a.up, b.up, u), moving ? slope : a.tangent, a.up);
    sample.size = Mathf::LerpUnclamped(a.size, b.size, u);
    sample.color = Color::LerpUnclamped(a.color, b.color, u);
    sample.percent = percent;
    return sample;
}

double SplinePath::CalculateLength(double from, double to) const {
    // The absolute value makes the order of the two percents irrelevant.
    return std::fabs(ClampPercent(to) - ClampPercent(from)) * length;
}

double SplinePath::Travel(double from, double distance, SplineDirection direction) const {
    from = ClampPercent(from);
    if (length <= 0.0) return from;
    const double signedDistance = direction == SplineDirection::Forward ? distance : -distance;
    return ClampPercent(from + signedDistance / length);
}

// Nearest chord of the tables, then Newton on the blend of that interval.
double SplinePath::NearestPercent(const Vector3& point) const {
    float bestDistance = std::numeric_limits<float>::infinity();
    const Piece* bestPiece = &pieces.front();
    std::uint32_t best = 0;
    float bestU = 0.0f;
    for (const Piece& piece : pieces)
        for (std::uint32_t i = 0; i < piece.intervals; ++i) {
            const Vector3& a = nodes[piece.first + i].position;
            const Vector3 chord = nodes[piece.first + i + 1].position - a;
            const float chordLength = chord.SqrMagnitude();
            const float u =
                chordLength > 0 ? Mathf::Clamp01(Vector3::Dot(point - a, chord) / chordLength) : 0.0f;
            const float distance = (a + chord * u - point).SqrMagnitude();
            // The strict comparison keeps the earliest interval when several are equally near, as
            // where a path crosses itself.
            if (distance < bestDistance) {
                bestDistance = distance;
                bestPiece = &piece;
                best = i;
                bestU = u;
            }
        }
    const Cubic& curve = curves[bestPiece->first + best];
    for (int i = 0; i < PROJECT_ITERATIONS; ++i) {
        const Vector3 offset = curve.Position(bestU) - point;
        const Vector3 slope = curve.Slope(bestU);
        // First and second derivatives of half the squared distance drive the step. Where the
        // second is not positive, Newton would head for a maximum or divide by zero, so the loop
        // stops with the best value so far.
        const float curvature = slope.SqrMagnitude() + Vector3::Dot(offset, curve.Curvature(bestU));
        if (curvature <= 0.0f) break;
        bestU = Mathf::Clamp01(bestU - Vector3::Dot(offset, slope) / curvature);
    }
    // Nodes are evenly spaced, so interval and u convert straight to distance: in a piece 3 units
    // long with 6 intervals, interval 2 and u = 0.5 lie 1.25 from its start.
    const double along = bestPiece->length * (best + double(bestU)) / bestPiece->intervals;
    return ClampPercent((bestPiece->start + along) / length);
}

SplineSample SplinePath::Project(const Vector3& point) const {
    // NearestPercent takes the first piece without checking, so a path without pieces must not
    // reach it.
    return pieces.empty() ? Evaluate(0.0) : Evaluate(NearestPercent(point));
}

} // namespace gatecrash::platform

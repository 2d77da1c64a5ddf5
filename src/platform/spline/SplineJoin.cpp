/*
 * Builds a spline from the anchors below a source transform. Join() collects their world
 * positions, drops those too close to the one kept before, computes handles for the rest and
 * passes the points to the SplineComputer on its own object, which rebuilds its path. Each check
 * that fails logs an error and returns before the spline is touched.
 */
#include "platform/spline/SplineJoin.h"

#include "platform/core/Core.h"
#include "platform/spline/SplineAnchor.h"
#include "platform/spline/SplineComputer.h"

#include <vector>

namespace gatecrash::platform {

namespace {
const auto anchorRegistration = ComponentRegistration<SplineAnchor>("SplineAnchor");
const auto registration = ComponentRegistration<SplineJoin>("SplineJoin").Method("Join", &SplineJoin::Join);

constexpr float HANDLE_SHARE = 1.0f / 3.0f;

std::vector<Vector3> AnchorPositions(const Transform& root, float weld) {
    std::vector<Vector3> positions;
    for (const SplineAnchor* anchor : root.GetSceneObject().GetComponentsInChildren<SplineAnchor>()) {
        const Vector3 at = anchor->GetTransform().Position();
        // Compares with the last position kept, not the last one seen. With a weld of 0.01,
        // anchors at 0, 0.008 and 0.016 leave 0 and 0.016.
        if (positions.empty() || Vector3::Distance(positions.back(), at) > weld) positions.push_back(at);
    }
    return positions;
}

// Handles along the chord of the neighbours, a third of each side's distance long.
std::vector<SplinePoint> Smooth(const std::vector<Vector3>& positions) {
    std::vector<SplinePoint> points;
    const std::size_t n = positions.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3& at = positions[i];
        // An end point stands in for its missing neighbour, so its outer handle has no length. For
        // positions 0, 3 and 9 on a line, the middle point gets handles at 2 and 5.
        const Vector3& before = positions[i > 0 ? i - 1 : i];
        const Vector3& after = positions[i + 1 < n ? i + 1 : i];
        const Vector3 direction = (after - before).Normalized();
        points.emplace_back(at, at - direction * (Vector3::Distance(at, before) * HANDLE_SHARE),
                            at + direction * (Vector3::Distance(after, at) * HANDLE_SHARE));
    }
    return points;
}
} // namespace

void SplineJoin::Reflect(FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "source", source);
    Field(v, "weld", weld);
}

void SplineJoin::OnCreate() {
    Join();
}

void SplineJoin::Join() {
    // Cleared first, so a later join that fails does not keep reporting the earlier success.
    joined = false;
    auto* spline = GetComponent<SplineComputer>();
    if (!spline || !source) {
        Log::Error("SplineJoin '" + GetSceneObject().GetName() + "': needs a SplineComputer and a source");
        return;
    }
    const std::vector<Vector3> positions = AnchorPositions(*source, weld);
    if (positions.size() < 2) {
        Log::Error("SplineJoin '" + GetSceneObject().GetName() + "': fewer than two anchors under '" +
                   source->GetSceneObject().GetName() + "'; the spline keeps its own points");
        return;
    }
    spline->SetPoints(Smooth(positions), SplineSpace::World);
    joined = true;
}

} // namespace gatecrash::platform

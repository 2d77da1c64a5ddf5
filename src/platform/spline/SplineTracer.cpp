/*
 * Setting a percent clamps and stores it, samples the spline's path there and writes the sample to
 * the object's transform. The spline and revision used are remembered, so the after-update check
 * places the object again only when one of them differs. With no spline the percent is still
 * stored, but nothing is placed or raised.
 */
#include "platform/spline/SplineTracer.h"

#include "platform/core/FlagScope.h"
#include "platform/core/Transform.h"
#include "platform/spline/PercentField.h"

namespace gatecrash::platform {

void SplineTracer::SetPercent(double value) {
    percent = SplinePath::ClampPercent(value);
    ApplyMotion();
}

void SplineTracer::SetDistance(double distance) {
    SetPercent(spline ? spline->Travel(0.0, distance) : 0.0);
}

double SplineTracer::GetDistance() const {
    return spline ? spline->CalculateLength(0.0, percent) : 0.0;
}

void SplineTracer::RebuildImmediate() {
    ApplyMotion();
}

void SplineTracer::OnAfterUpdate() {
    const SplineComputer* current = spline.Get();
    if (current && (current != placedOn || current->Revision() != placedRevision)) ApplyMotion();
}

void SplineTracer::ApplyMotion() {
    const SplineComputer* current = spline.Get();
    if (!current) return;
    const SplinePath& path = current->Path();
    // Placed before the raising check, so a move made inside a listener still takes effect, only
    // without a second event.
    Place(*current, path, current->Revision());
    // A listener that moves this tracer again must not recurse into itself.
    if (raising) return;
    const FlagScope scope(raising);
    onMotionApplied.Invoke();
}

void SplineTracer::Place(const SplineComputer& on, const SplinePath& path, std::uint64_t revision) {
    result = path.Evaluate(percent);
    placedOn = &on;
    placedRevision = revision;
    Transform& transform = GetTransform();
    const auto position = [this] {
        // With an offset of (2, 0.5) the object sits two units along the sample's right and half a
        // unit along its up.
        return result.position + result.Right() * motionOffset.x + result.up * motionOffset.y;
    };
    if (applyPosition && applyRotation)
        transform.SetPositionAndRotation(position(), result.Rotation());
    else if (applyPosition)
        transform.SetPosition(position());
    else if (applyRotation)
        transform.SetRotation(result.Rotation());
}

void SplineTracer::Reflect(FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "spline", spline);
    PercentField(v, "percent", percent);
    Field(v, "motionOffset", motionOffset);
    Field(v, "applyPosition", applyPosition);
    Field(v, "applyRotation", applyRotation);
}

} // namespace gatecrash::platform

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
    result = current->Evaluate(percent);
    placedOn = current;
    placedRevision = current->Revision();
    Transform& transform = GetTransform();
    if (applyPosition)
        transform.SetPosition(result.position + result.Right() * motionOffset.x + result.up * motionOffset.y);
    if (applyRotation) transform.SetRotation(result.Rotation());
    // A listener that moves this tracer again must not recurse into itself.
    if (raising) return;
    const FlagScope scope(raising);
    onMotionApplied.Invoke();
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

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineSample.h"

#include <cstdint>
#include <utility>

namespace gatecrash::platform {

// Places its object on a spline at a percent: position (plus an offset across the spline) and rotation
// (forward along the spline, up along its normal). It re-places the object when the spline changes shape.
class SplineTracer : public Component {
public:
    Ref<SplineComputer> spline;
    Vector2 motionOffset; // x along the spline's right, y along its normal
    bool applyPosition = true;
    bool applyRotation = true;
    // Raised after every placement of the object.
    Event<> onMotionApplied;

    ~SplineTracer() override { ++destructions; }
    // Grows each time a tracer's storage is freed: a tracer pointer kept since the same count is still alive.
    static std::uint64_t Destructions() { return destructions; }

    // Clamped to [0, 1]; places the object at once.
    void SetPercent(double value);
    double GetPercent() const { return percent; }
    // Distance from the start of the spline.
    void SetDistance(double distance);
    double GetDistance() const;
    // The spline sample of the last placement.
    const SplineSample& GetResult() const { return result; }
    // Evaluates the (possibly just assigned or reshaped) spline and places the object now.
    void RebuildImmediate();

    // For a caller that moves many tracers at once: the percent alone (clamped), placed later with Place.
    void SetPercentUnplaced(double value) { percent = SplinePath::ClampPercent(value); }
    // Places the object at the percent on `path`, the world path of `on` at `revision`, without raising
    // onMotionApplied. It touches only this tracer and its object's transforms, so tracers on sibling
    // objects may be placed on several threads at once once the parent's world values are kept.
    void Place(const SplineComputer& on, const SplinePath& path, std::uint64_t revision);
    // Marks the tracer as taken by batch `batch` (numbers that only grow); false when it already was.
    bool TakeForBatch(std::uint64_t batch) { return std::exchange(takenBy, batch) != batch; }

    void Reflect(FieldVisitor& v) override;

protected:
    void OnStart() override { RebuildImmediate(); }
    void OnAfterUpdate() override;

private:
    void ApplyMotion();

    double percent = 0.0;
    SplineSample result;
    const SplineComputer* placedOn = nullptr;
    std::uint64_t placedRevision = 0;
    bool raising = false;
    std::uint64_t takenBy = 0;
    static inline std::uint64_t destructions = 0;
};

} // namespace gatecrash::platform

#pragma once

#include "platform/core/Component.h"
#include "platform/spline/SplineTracer.h"

#include <cstdint>
#include <vector>

namespace gatecrash::platform {

// A member of a wagon train: wagons linked front to back along one spline, each riding `spacing` units of
// spline behind the wagon in front of it. The head of the train (a wagon with nothing in front) is moved by
// its own tracer, usually a SplineFollower; UpdateOffsets then places the wagons behind it. Gap changes
// (joining, leaving, SetLength) ease over time rather than jumping.
class Wagon : public Component {
public:
    // The gap to the wagon in front, in spline length units (the value a running gap change eases towards).
    float spacing = 1.0f;

    ~Wagon() override { Unlink(); }

    Wagon* Front() const { return front; }
    Wagon* Back() const { return back; }
    // Links `wagon` directly behind this one (none to cut the train here); the old back wagon and the old
    // front of `wagon` lose their link. Throws std::invalid_argument when the link would close a loop.
    void SetBack(Wagon* wagon);
    // The tracer on this wagon's object (follower or positioner), or none.
    SplineTracer* Tracer() const;
    Wagon* LastWagon();

    // Links `wagon` right behind this one, between it and the old back wagon. With moveIntoPosition it eases
    // from where it stands into its place over slowDownTime seconds; the wagons behind it fall back to make
    // room over the same time.
    void AddBehind(Wagon& wagon, float slowDownTime, bool moveIntoPosition);
    // Unlinks this wagon, joining its front and back; the wagons behind close the gap over catchUpTime
    // seconds. With disable, a wagon that had nothing behind it is deactivated. Afterwards it has no links.
    void Remove(float catchUpTime, bool disable);
    // Changes the gap to the wagon in front to `length` over `duration` seconds (at once for 0).
    void SetLength(float length, float duration, bool eased = true);
    // The gap now, part way through a change.
    float CurrentGap() const;
    // Places this wagon (unless it leads) and every wagon behind it at their gaps.
    void UpdateOffsets();

    void Reflect(FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    struct GapChange {
        float from = 0.0f;
        double start = 0.0;
        float duration = 0.0f;
        bool eased = true;
    };
    // A wagon's new percent, waiting to be placed with the others of its run.
    struct Placement {
        SplineTracer* tracer;
        const SplineComputer* spline;
        const SplinePath* path;
        std::uint64_t revision;
        Wagon* wagon;
    };
    void BeginGapChange(float from, float duration, bool eased);
    void Place();
    Wagon* PlaceQuietRun(Wagon* first);
    void PrefetchLastRun(std::size_t index) const;
    void Keep(std::size_t index, const Placement& placement);
    bool MoveBehind(const SplineTracer& ahead, SplineTracer& mine, Placement& next);
    void PlaceAll();
    bool PlacementsIndependent() const;
    void Unlink();
    bool RidesBehind(const Wagon& wagon) const;
    static SplineComputer* SharedSpline(SplineTracer& mine, const SplineTracer& theirs);
    double GapBehind(const Wagon& ahead);
    double Now() const;

    // Plain pointers, walked every frame down the whole train: a wagon unlinks itself when it is destroyed,
    // or when its storage goes if it never came to life, so neither ever points at a wagon that is gone.
    Wagon* front = nullptr;
    Wagon* back = nullptr;
    // Kept while no tracer anywhere has been freed since it was looked up (see SplineTracer::Destructions).
    mutable SplineTracer* tracer = nullptr;
    mutable std::uint64_t tracerCheckedAt = 0;
    mutable GapChange gapChange;
    std::vector<Placement> placements; // room kept from frame to frame
};

} // namespace gatecrash::platform

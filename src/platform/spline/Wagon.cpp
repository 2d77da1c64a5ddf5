#include "platform/spline/Wagon.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Workers.h"

#include <stdexcept>

namespace gatecrash::platform {

namespace {
const auto registration =
    ComponentRegistration<Wagon>("Wagon").Method("UpdateOffsets", &Wagon::UpdateOffsets);
// Below this many wagons, handing them to the workers costs more than it saves.
constexpr int MIN_PARALLEL_PLACEMENTS = 64;
constexpr int PLACEMENTS_PER_TASK = 64;
constexpr std::size_t PREFETCH_AHEAD = 8;
} // namespace

void Wagon::SetBack(Wagon* wagon) {
    if (wagon == Back()) return;
    if (wagon && RidesBehind(*wagon))
        throw std::invalid_argument("Wagon '" + wagon->GetSceneObject().GetName() +
                                    "' cannot ride behind a wagon it pulls");
    if (Wagon* old = Back()) old->front = nullptr;
    back = wagon;
    if (!wagon) return;
    if (Wagon* oldFront = wagon->Front()) oldFront->back = nullptr;
    wagon->front = this;
}

// True when `wagon` is this one or rides somewhere in front of it. It looks forward from here and backward
// from `wagon` at once, so linking a loose wagon to a long train, or a long train to a wagon, stays quick.
bool Wagon::RidesBehind(const Wagon& wagon) const {
    for (const Wagon *ahead = this, *behind = &wagon; ahead && behind;
         ahead = ahead->Front(), behind = behind->Back())
        if (ahead == &wagon || behind == this) return true;
    return false;
}

SplineTracer* Wagon::Tracer() const {
    const std::uint64_t destructions = SplineTracer::Destructions();
    if (tracer && tracerCheckedAt == destructions) return tracer;
    tracer = GetComponent<SplineTracer>();
    tracerCheckedAt = destructions;
    return tracer;
}

Wagon* Wagon::LastWagon() {
    Wagon* last = this;
    while (Wagon* next = last->Back())
        last = next;
    return last;
}

void Wagon::AddBehind(Wagon& wagon, float slowDownTime, bool moveIntoPosition) {
    if (&wagon == this) throw std::invalid_argument("A wagon cannot ride behind itself");
    wagon.Remove(0.0f, false);
    Wagon* oldBack = Back();
    const float startGap = moveIntoPosition ? static_cast<float>(wagon.GapBehind(*this)) : wagon.spacing;
    SetBack(&wagon);
    wagon.SetBack(oldBack);
    wagon.BeginGapChange(startGap, moveIntoPosition ? slowDownTime : 0.0f, true);
    wagon.Place();
    if (oldBack) oldBack->BeginGapChange(static_cast<float>(oldBack->GapBehind(wagon)), slowDownTime, true);
    wagon.UpdateOffsets();
}

void Wagon::Remove(float catchUpTime, bool disable) {
    Wagon* ahead = Front();
    Wagon* behind = Back();
    const double gap = ahead && behind ? behind->GapBehind(*ahead) : 0.0;
    Unlink();
    if (ahead && behind) {
        behind->BeginGapChange(static_cast<float>(gap), catchUpTime, true);
        behind->UpdateOffsets();
    }
    if (disable && !behind) GetSceneObject().SetActive(false);
}

void Wagon::Unlink() {
    Wagon* ahead = Front();
    Wagon* behind = Back();
    front = nullptr;
    back = nullptr;
    if (ahead) ahead->back = behind;
    if (behind) behind->front = ahead;
}

void Wagon::SetLength(float length, float duration, bool eased) {
    const float from = CurrentGap();
    spacing = length;
    BeginGapChange(from, duration, eased);
}

void Wagon::BeginGapChange(float from, float duration, bool eased) {
    gapChange = {from, Now(), duration, eased};
}

float Wagon::CurrentGap() const {
    if (gapChange.duration <= 0.0f) return spacing;
    const float t = static_cast<float>((Now() - gapChange.start) / gapChange.duration);
    if (t >= 1.0f) {
        // Time only runs forward: a finished change is forgotten, so wagons at rest need not read the clock.
        gapChange.duration = 0.0f;
        return spacing;
    }
    const float progress = Mathf::Clamp01(t);
    const float weight = gapChange.eased ? progress * progress * (3.0f - 2.0f * progress) : progress;
    return Mathf::LerpUnclamped(gapChange.from, spacing, weight);
}

// Wagons nobody listens to are placed in runs: their percents first (each comes from the one in front), then
// their objects, on the workers where that is safe. A wagon with listeners is placed alone, in its turn.
void Wagon::UpdateOffsets() {
    for (Wagon* wagon = PlaceQuietRun(this); wagon; wagon = PlaceQuietRun(wagon->Back()))
        wagon->Place();
}

// Places the wagons from `first` back up to the first one whose tracer has listeners, which it answers
// (none when it reached the end).
Wagon* Wagon::PlaceQuietRun(Wagon* first) {
    std::size_t count = 0;
    SplineTracer* ahead = first && first->Front() ? first->Front()->Tracer() : nullptr;
    Placement next{};
    Wagon* wagon = first;
    for (; wagon; wagon = wagon->Back()) {
        PrefetchLastRun(count);
        SplineTracer* mine = wagon->Tracer();
        if (mine && mine->onMotionApplied.Count() > 0) break;
        if (ahead && mine && wagon->MoveBehind(*ahead, *mine, next)) Keep(count++, next);
        ahead = mine;
    }
    placements.resize(count);
    PlaceAll();
    return wagon;
}

// The wagons of a run are the same from frame to frame: the last run's list says which ones come next, so
// they can be fetched while the chain is followed (a prefetch of a stale pointer is harmless).
void Wagon::PrefetchLastRun(std::size_t index) const {
    if (index + PREFETCH_AHEAD >= placements.size()) return;
    const Placement& hint = placements[index + PREFETCH_AHEAD];
    __builtin_prefetch(hint.wagon);
    __builtin_prefetch(hint.tracer);
}

void Wagon::Keep(std::size_t index, const Placement& placement) {
    if (index < placements.size())
        placements[index] = placement;
    else
        placements.push_back(placement);
}

// Sets this wagon's percent behind `ahead` without placing it; `next` keeps the path of the last spline
// asked.
bool Wagon::MoveBehind(const SplineTracer& ahead, SplineTracer& mine, Placement& next) {
    const SplineComputer* spline = SharedSpline(mine, ahead);
    if (!spline) return false;
    // Nothing runs between the wagons of a run, so a spline's path stays as it was for the first of them.
    if (spline != next.spline) next = {nullptr, spline, &spline->Path(), spline->Revision(), nullptr};
    mine.SetPercentUnplaced(next.path->Travel(ahead.GetPercent(), CurrentGap(), SplineDirection::Backward));
    next.tracer = &mine;
    next.wagon = this;
    return true;
}

// A wagon without a spline of its own takes the one of the wagon it rides with.
SplineComputer* Wagon::SharedSpline(SplineTracer& mine, const SplineTracer& theirs) {
    if (!mine.spline) mine.spline = theirs.spline;
    return mine.spline.Get();
}

// Spline distance from this wagon up to `ahead` (negative when this one is in front).
double Wagon::GapBehind(const Wagon& ahead) {
    SplineTracer* mine = Tracer();
    const SplineTracer* theirs = ahead.Tracer();
    const SplineComputer* spline = mine && theirs ? SharedSpline(*mine, *theirs) : nullptr;
    if (!spline) return spacing;
    const double distance = spline->CalculateLength(mine->GetPercent(), theirs->GetPercent());
    return theirs->GetPercent() >= mine->GetPercent() ? distance : -distance;
}

void Wagon::Place() {
    SplineTracer* mine = Tracer();
    const SplineTracer* theirs = Front() ? Front()->Tracer() : nullptr;
    Placement next{};
    if (mine && theirs && MoveBehind(*theirs, *mine, next)) mine->RebuildImmediate();
}

void Wagon::PlaceAll() {
    const auto placeRange = [this](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const Placement& p = placements[static_cast<std::size_t>(i)];
            p.tracer->Place(*p.spline, *p.path, p.revision);
        }
    };
    const int count = static_cast<int>(placements.size());
    if (count >= MIN_PARALLEL_PLACEMENTS && PlacementsIndependent())
        Workers::ForEachRange(count, PLACEMENTS_PER_TASK, placeRange);
    else
        placeRange(0, count);
}

// Placing may run on several threads when the objects are distinct siblings (no one's transform is above
// another's) and their parent's world values are kept, so placing only reads them.
bool Wagon::PlacementsIndependent() const {
    static std::uint64_t runs = 0;
    const std::uint64_t run = ++runs;
    const Transform* parent = placements.front().tracer->GetTransform().Parent();
    for (const Placement& p : placements)
        if (p.tracer->GetTransform().Parent() != parent || !p.tracer->TakeForBatch(run)) return false;
    if (parent) parent->Position();
    return true;
}

double Wagon::Now() const {
    return GetEngine().GetTime().time;
}

void Wagon::OnDestroy() {
    Unlink();
}

void Wagon::Reflect(FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "spacing", spacing);
}

} // namespace gatecrash::platform

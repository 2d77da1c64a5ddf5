#include "platform/spline/Wagon.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

#include <stdexcept>

namespace gatecrash::platform {

namespace {
const auto registration =
    ComponentRegistration<Wagon>("Wagon").Method("UpdateOffsets", &Wagon::UpdateOffsets);
} // namespace

void Wagon::SetBack(Wagon* wagon) {
    if (wagon == Back()) return;
    for (const Wagon* ahead = this; wagon && ahead; ahead = ahead->Front())
        if (ahead == wagon)
            throw std::invalid_argument("Wagon '" + wagon->GetSceneObject().GetName() +
                                        "' cannot ride behind a wagon it pulls");
    if (Wagon* old = Back()) old->front = nullptr;
    back = wagon;
    if (!wagon) return;
    if (Wagon* oldFront = wagon->Front()) oldFront->back = nullptr;
    wagon->front = this;
}

SplineTracer* Wagon::Tracer() const {
    if (SplineTracer* kept = tracer.Get()) return kept;
    tracer = GetComponent<SplineTracer>();
    return tracer.Get();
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

void Wagon::UpdateOffsets() {
    for (Wagon* wagon = this; wagon; wagon = wagon->Back())
        wagon->Place();
}

// A wagon without a spline of its own takes the one of the wagon it rides with.
SplineComputer* Wagon::SharedSpline(const Wagon& other) {
    SplineTracer* mine = Tracer();
    SplineTracer* theirs = other.Tracer();
    if (!mine || !theirs) return nullptr;
    if (!mine->spline) mine->spline = theirs->spline;
    return mine->spline.Get();
}

// Spline distance from this wagon up to `ahead` (negative when this one is in front).
double Wagon::GapBehind(const Wagon& ahead) {
    SplineComputer* spline = SharedSpline(ahead);
    if (!spline) return spacing;
    const double mine = Tracer()->GetPercent();
    const double theirs = ahead.Tracer()->GetPercent();
    const double distance = spline->CalculateLength(mine, theirs);
    return theirs >= mine ? distance : -distance;
}

void Wagon::Place() {
    Wagon* ahead = Front();
    if (!ahead) return;
    SplineComputer* spline = SharedSpline(*ahead);
    if (!spline) return;
    Tracer()->SetPercent(
        spline->Travel(ahead->Tracer()->GetPercent(), CurrentGap(), SplineDirection::Backward));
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

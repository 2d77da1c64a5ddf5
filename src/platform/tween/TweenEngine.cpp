/*
 * Runs tweens that live in fixed slots, addressed by index and generation. Update gives each
 * playing tween a new position; Seek turns it into loops and progress, ApplyAt writes the value or
 * drives a sequence's children, and Fire runs callbacks. Since a callback may kill tweens or
 * destroy targets, CrossLoops and Fire return false once the tween must be left alone. Ending has
 * two stages: Release marks a slot dead and makes its handles stale, and Compact, held back while
 * callbacks run, clears it for reuse.
 */
#include "platform/tween/TweenEngine.h"

#include "platform/core/Engine.h"
#include "platform/core/FlagScope.h"
#include "platform/core/Log.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenMath.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace gatecrash::platform {
namespace {

// Frame times summed in floats land a hair short of a loop's end; this much counts as reaching it.
constexpr double TIME_EPSILON = 1e-5;

// With a duration of 0.5, a played time of 1.499995 counts as 3 loops, not 2. A tween without
// duration has done its loops at once, and an endless one stops counting at INT_MAX, which keeps
// the cast in range.
int LoopsCompleted(const TweenState& tween, double played) {
    if (tween.duration <= 0) return std::max(tween.loops, 0);
    const double loops = std::floor((played + TIME_EPSILON) / tween.duration);
    const double limit = tween.loops < 0 ? static_cast<double>(INT_MAX) : static_cast<double>(tween.loops);
    return static_cast<int>(std::clamp(loops, 0.0, limit));
}

// For a duration of 2 and 5 seconds played, loop 2 is at (5 - 4) / 2 = 0.5. The clamp is needed
// when the epsilon counted a loop early, which leaves a slightly negative time.
float LoopProgress(const TweenState& tween, double played, int loop) {
    const double local = (played - static_cast<double>(tween.duration) * loop) / tween.duration;
    return static_cast<float>(std::clamp(local, 0.0, 1.0));
}

} // namespace

TweenEngine::TweenEngine() = default;
TweenEngine::~TweenEngine() = default;

// The hook is added together with the service, on the first call; adding it again would advance
// tweens twice per frame.
TweenEngine& TweenEngine::Install(Engine& engine) {
    if (TweenEngine* existing = engine.TryService<TweenEngine>()) return *existing;
    TweenEngine& tweens = engine.AddService(std::make_unique<TweenEngine>());
    engine.AddHook(FramePhase::Tweens, [&tweens, &engine] {
        const TimeState& time = engine.GetTime();
        tweens.Update(time.deltaTime, time.unscaledDeltaTime);
    });
    return tweens;
}

TweenEngine& TweenEngine::Get() {
    return Install(Engine::Current());
}
TweenEngine& TweenEngine::Get(Engine& engine) {
    return Install(engine);
}

void TweenEngine::Update(float deltaTime, float unscaledDeltaTime) {
    if (updating || callbackDepth > 0) {
        Log::Warning("Tweens can't be updated from inside a tween update or callback");
        return;
    }
    {
        FlagScope scope(updating);
        // Tweens created by callbacks during the loop are appended past this count and first play
        // in the next update. The list is read by position because such an append changes it.
        const std::size_t count = active.size();
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t index = active[i];
            TweenState& tween = State(index);
            if (!PlaysOnItsOwn(tween)) continue;
            if (tween.TargetLost()) {
                Release(index);
            } else if (!tween.paused &&
                       Seek(index, tween.position + (tween.independent ? unscaledDeltaTime : deltaTime))) {
                Finish(index);
            }
        }
    }
    Compact();
}

int TweenEngine::Kill(const EngineObject& target, bool complete) {
    const detail::LifeToken* token = target.LifeHandle().get();
    return KillMatching([token](const TweenState& tween) { return tween.target.get() == token; }, complete);
}

bool TweenEngine::IsTweening(const EngineObject& target) const {
    const detail::LifeToken* token = target.LifeHandle().get();
    return std::any_of(active.begin(), active.end(), [this, token](std::uint32_t index) {
        return PlaysOnItsOwn(State(index)) && State(index).target.get() == token;
    });
}

void TweenEngine::KillAll(bool complete) {
    KillMatching([](const TweenState&) { return true; }, complete);
}

int TweenEngine::ActiveCount() const {
    return static_cast<int>(std::count_if(active.begin(), active.end(), [this](std::uint32_t index) {
        return PlaysOnItsOwn(State(index)) && !State(index).TargetLost();
    }));
}

template <class Match> int TweenEngine::KillMatching(Match match, bool complete) {
    // Tweens started by completion callbacks from here on are not affected.
    const std::size_t count = active.size();
    int killed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = active[i];
        const TweenState& tween = State(index);
        if (!PlaysOnItsOwn(tween) || !match(tween)) continue;
        ++killed;
        if (complete)
            Complete(index);
        else
            Release(index);
    }
    return killed;
}

TweenState* TweenEngine::Find(TweenId id) {
    return const_cast<TweenState*>(std::as_const(*this).Find(id));
}

// Handles see a tween as gone once it is Completing, while Alive still accepts it, so the engine
// can finish its last callbacks.
const TweenState* TweenEngine::Find(TweenId id) const {
    return Alive(id.index, id.generation) && State(id.index).phase == TweenPhase::Live ? &State(id.index)
                                                                                       : nullptr;
}

// If slot 7 was handed out with generation 3, Release makes it 4, and an old id {7, 3} no longer
// matches even after the slot is reused.
bool TweenEngine::Alive(std::uint32_t index, std::uint32_t generation) const {
    if (index >= chunks.size() * CHUNK_SIZE) return false;
    const TweenState& tween = State(index);
    return tween.generation == generation &&
           (tween.phase == TweenPhase::Live || tween.phase == TweenPhase::Completing);
}

TweenId TweenEngine::Create(TweenKind kind, const TweenValue& end, float duration) {
    if (freeSlots.empty()) Grow();
    const std::uint32_t index = freeSlots.back();
    freeSlots.pop_back();
    TweenState& tween = State(index);
    tween.phase = TweenPhase::Live;
    tween.kind = kind;
    tween.to = end;
    tween.duration = std::max(duration, 0.0f);
    if (kind == TweenKind::Sequence) tween.ease = Ease::Linear;
    active.push_back(index);
    return {index, tween.generation};
}

// Replacing would destroy the callable in the middle of its own call.
bool TweenEngine::CanReplaceCallback(std::uint32_t index, TweenCallback which) {
    if ((Extras(index).running & static_cast<std::uint8_t>(which)) == 0) return true;
    Log::Warning("A tween callback can't be replaced while it runs");
    return false;
}

void TweenEngine::Grow() {
    const auto base = static_cast<std::uint32_t>(chunks.size() * CHUNK_SIZE);
    // Chunks are separate allocations, so references to existing slots stay valid when a callback
    // creates tweens.
    chunks.push_back(std::make_unique<Chunk>());
    const std::size_t capacity = chunks.size() * CHUNK_SIZE;
    active.reserve(capacity);
    dead.reserve(capacity);
    freeSlots.reserve(capacity);
    for (std::uint32_t i = CHUNK_SIZE; i-- > 0;)
        freeSlots.push_back(base + i);
}

// Callables are left alone here, since Release may be running inside one of them. A second call
// returns early; otherwise the slot would enter dead twice and later be handed to two tweens.
void TweenEngine::Release(std::uint32_t index) {
    TweenState& tween = State(index);
    if (tween.phase == TweenPhase::Dead || tween.phase == TweenPhase::Free) return;
    tween.phase = TweenPhase::Dead;
    ++tween.generation;
    dead.push_back(index);
    needsCompaction = true;
    if (tween.kind != TweenKind::Sequence) return;
    for (const SequenceEntry& entry : Extras(index).entries)
        if (entry.child != NO_TWEEN) Release(entry.child);
}

void TweenEngine::Recycle(std::uint32_t index) {
    TweenState& tween = State(index);
    TweenExtras& extras = Extras(index);
    // The generation must outlive the reset; starting over at its default could make an old handle
    // match a new tween.
    const std::uint32_t generation = tween.generation;
    static_cast<TweenFields&>(tween) = TweenFields{};
    tween.generation = generation;
    tween.target.reset();
    tween.set.Reset();
    extras.get.Reset();
    extras.onComplete.Reset();
    extras.onUpdate.Reset();
    extras.onStepComplete.Reset();
    extras.running = 0;
    extras.vibrato = 0;
    extras.elasticity = 0;
    extras.entries.clear();
    extras.cursor = 0;
    extras.laidOut = false;
}

void TweenEngine::Compact() {
    if (callbackDepth > 0 || !needsCompaction) return;
    needsCompaction = false;
    // Has to come before slots are freed: an index left in the list would appear twice once Create
    // reuses its slot.
    std::erase_if(active, [this](std::uint32_t index) { return !PlaysOnItsOwn(State(index)); });
    for (std::uint32_t index : dead) {
        Recycle(index);
        freeSlots.push_back(index);
    }
    dead.clear();
}

// Runs when the delay is over, or at once from Complete. The order matters: the distance needs
// both ends, so the speed is converted after Begin, and the inverse is taken from the final
// duration. A distance of 10 at speed 4 gives 2.5 seconds.
void TweenEngine::Start(std::uint32_t index) {
    TweenState& tween = State(index);
    TweenExtras& extras = Extras(index);
    tween.started = true;
    if (tween.kind == TweenKind::Sequence && !extras.laidOut) Layout(index);
    if (!tween.fromSet && extras.get) TweenMath::Begin(tween, extras.get());
    if (tween.speedBased) {
        const float speed = tween.duration;
        if (speed <= 0) Log::Warning("A speed-based tween needs a speed above 0: it completes at once");
        tween.duration = speed > 0 ? TweenMath::Distance(tween) / speed : 0.0f;
        tween.speedBased = false;
    }
    // LoopsCompleted reports 0 for such a tween, so it would never finish, and LoopProgress would
    // divide by 0.
    if (tween.loops < 0 && tween.duration <= 0) {
        Log::Warning("A tween without duration can't loop endlessly: it plays once");
        tween.loops = 1;
    }
    tween.inverseDuration = tween.duration > 0 ? 1.0f / tween.duration : 0.0f;
}

bool TweenEngine::Seek(std::uint32_t index, double position) {
    TweenState& tween = State(index);
    // Most updates stay inside the loop they were in; that needs no division.
    if (tween.started && (tween.loops < 0 || tween.loopsDone < tween.loops)) {
        // With delay 0.5, duration 2 and 1 loop done, position 3.5 gives local = 1 and progress
        // 0.5. A position before this loop or within the epsilon of its end goes to SeekAnywhere.
        const double local = position - tween.delay - static_cast<double>(tween.duration) * tween.loopsDone;
        if (local >= 0 && local + TIME_EPSILON < tween.duration) {
            tween.position = position;
            if (ApplyAt(index, tween, tween.loopsDone, static_cast<float>(local * tween.inverseDuration)))
                FireUpdate(index, tween);
            return false;
        }
    }
    return SeekAnywhere(index, position);
}

// Returns true when the tween has reached its end and survived its callbacks; the caller then has
// to end it. The generation is noted first because a callback can release the slot.
bool TweenEngine::SeekAnywhere(std::uint32_t index, double position) {
    TweenState& tween = State(index);
    const std::uint32_t generation = tween.generation;
    position = std::max(position, 0.0);
    if (!tween.started && position < tween.delay) {
        tween.position = position;
        return false;
    }
    if (!tween.started) Start(index);
    tween.position = std::min(position, tween.TotalLength());
    const double played = tween.position - tween.delay;
    if (played < 0) {
        // Inside a sequence that went back before this tween's delay ended: show the start value.
        ApplyAt(index, tween, 0, 0.0f);
        return false;
    }
    const int loopsNow = LoopsCompleted(tween, played);
    const bool finished = tween.loops >= 0 && loopsNow >= tween.loops;
    if (!CrossLoops(index, loopsNow)) return false;
    // When finished, CrossLoops has already shown the end of the last loop; applying loopsNow
    // would show a loop past it.
    if (!finished && !ApplyAt(index, tween, loopsNow, LoopProgress(tween, played, loopsNow))) return false;
    if (!FireUpdate(index, tween)) return false;
    return finished && Alive(index, generation);
}

// Steps through the loop ends one by one, so a long frame skips none: going from 1 loop done to 3
// applies the end value and fires StepComplete twice.
bool TweenEngine::CrossLoops(std::uint32_t index, int loopsNow) {
    TweenState& tween = State(index);
    while (tween.loopsDone < loopsNow) {
        if (!ApplyAt(index, tween, tween.loopsDone, 1.0f)) return false;
        ++tween.loopsDone;
        if (!Fire(index, TweenCallback::StepComplete)) return false;
        // No rewind after the last loop, which would undo the end values; Yoyo plays the children
        // backwards instead.
        const bool another = tween.loops < 0 || tween.loopsDone < tween.loops;
        if (another && tween.kind == TweenKind::Sequence && tween.loopType != LoopType::Yoyo)
            RewindChildren(index);
    }
    // Takes effect when time went back: the count drops without a callback.
    tween.loopsDone = std::min(tween.loopsDone, loopsNow);
    return true;
}

bool TweenEngine::ApplyAt(std::uint32_t index, TweenState& tween, int loop, float progress) {
    // Odd loops run backwards: in loop 1, progress 0.25 becomes 0.75 before easing.
    if (tween.loopType == LoopType::Yoyo && (loop & 1) != 0) progress = 1.0f - progress;
    float eased = Easing::Evaluate(tween.ease, progress);
    switch (tween.kind) {
    case TweenKind::Callback:
        return true;
    case TweenKind::Sequence:
        // Back and Elastic overshoot, so the eased value is clamped to keep the time within the
        // timeline.
        return DriveChildren(index, std::clamp(eased, 0.0f, 1.0f) * tween.duration);
    case TweenKind::Punch:
        break;
    default:
        // Each loop adds one whole distance: loop 2 at eased 0.5 uses factor 2.5.
        if (tween.loopType == LoopType::Incremental) eased += static_cast<float>(loop);
    }
    if (TweenMath::IsAdditive(tween.kind)) {
        tween.set(TweenMath::Lerp(tween.from, tween.to, eased));
    } else if (tween.kind == TweenKind::Punch) {
        const TweenExtras& extras = Extras(index);
        tween.set(TweenMath::Punch(tween, eased, extras.vibrato, extras.elasticity));
    } else {
        tween.set(TweenMath::Interpolate(tween, eased));
    }
    return true;
}

void TweenEngine::Finish(std::uint32_t index) {
    TweenState& tween = State(index);
    if (tween.phase != TweenPhase::Live) return;
    // Set before the callback so that a Kill from inside it, which goes through Find, does
    // nothing.
    tween.phase = TweenPhase::Completing;
    EndWithCallback(index);
}

void TweenEngine::EndWithCallback(std::uint32_t index) {
    Fire(index, TweenCallback::Complete);
    Release(index);
}

void TweenEngine::Complete(std::uint32_t index) {
    TweenState& tween = State(index);
    if (tween.TargetLost()) {
        Release(index);
        return;
    }
    const std::uint32_t generation = tween.generation;
    // From here on handles read it as done, so its own callbacks can't complete it a second time.
    tween.phase = TweenPhase::Completing;
    // Start can change the duration and the loop count, which the jump to the end depends on.
    if (!tween.started) Start(index);
    // An endless tween completes at the end of the loop it is in.
    if (tween.loops < 0) tween.loops = tween.loopsDone + 1;
    Seek(index, tween.TotalLength());
    if (Alive(index, generation)) EndWithCallback(index);
}

// Returns false when the callback ended the tween or its target, so callers stop there. The
// destructor of Running restores the state even if the callback throws; a depth left above 0 would
// block Update and Compact for good.
bool TweenEngine::Fire(std::uint32_t index, TweenCallback which) {
    TweenState& tween = State(index);
    const std::uint32_t generation = tween.generation;
    if (!tween.Has(which)) return true;
    TweenExtras& extras = Extras(index);
    const auto bit = static_cast<std::uint8_t>(which);
    struct Running {
        TweenEngine& engine;
        TweenExtras& extras;
        std::uint8_t bit;
        ~Running() {
            extras.running &= static_cast<std::uint8_t>(~bit);
            --engine.callbackDepth;
        }
    } running{*this, extras, bit};
    extras.running |= bit;
    ++callbackDepth;
    extras.Get(which)();
    if (!Alive(index, generation)) return false;
    if (!State(index).TargetLost()) return true;
    // The callback destroyed what the tween writes to.
    ReleaseRoot(index);
    return false;
}

// A child doesn't leave its sequence alone: the outermost sequence is released and takes its
// children along.
void TweenEngine::ReleaseRoot(std::uint32_t index) {
    while (State(index).parent != NO_TWEEN)
        index = State(index).parent;
    Release(index);
}

void TweenEngine::SetStart(TweenId id, const TweenValue* start) {
    TweenState* tween = Find(id);
    if (!tween) return;
    TweenExtras& extras = Extras(id.index);
    const bool valueTween = TweenMath::IsAdditive(tween->kind) || tween->kind == TweenKind::Quaternion;
    if (tween->started || !extras.get || !valueTween) {
        Log::Warning("From needs a value tween that has not started yet");
        return;
    }
    // For a tween to 10 with current value 2, null gives 10 to 2, and a start of 5 gives 5 to 10.
    // A relative end is made absolute here, since Start skips Begin once fromSet is true.
    const TweenValue current = extras.get();
    const TweenValue end = tween->relative ? TweenMath::Combine(tween->kind, current, tween->to) : tween->to;
    tween->from = start ? *start : end;
    tween->to = start ? end : current;
    tween->fromSet = true;
    tween->set(tween->from);
}

TweenState* TweenEngine::FindPlayingOnItsOwn(TweenId id) {
    TweenState* tween = Find(id);
    if (!tween || tween->parent == NO_TWEEN) return tween;
    Log::Warning("A tween inside a sequence is controlled by its sequence");
    return nullptr;
}

void TweenEngine::KillById(TweenId id, bool complete) {
    if (!FindPlayingOnItsOwn(id)) return;
    if (complete)
        Complete(id.index);
    else
        Release(id.index);
}

void TweenEngine::SetPaused(TweenId id, bool paused) {
    if (TweenState* tween = FindPlayingOnItsOwn(id)) tween->paused = paused;
}

float TweenEngine::Duration(TweenId id, bool includeLoops) {
    TweenState* tween = Find(id);
    if (!tween || (tween->speedBased && !tween->started)) return 0.0f;
    if (tween->kind == TweenKind::Sequence && !Extras(id.index).laidOut) Layout(id.index);
    if (!includeLoops) return tween->duration;
    // The delay is not included: duration 2 with 3 loops gives 6.
    return tween->loops < 0 ? std::numeric_limits<float>::infinity() : tween->duration * tween->loops;
}

} // namespace gatecrash::platform

#pragma once

#include "platform/tween/SequenceEntry.h"
#include "platform/tween/TweenOptions.h"

namespace gatecrash::platform {

// Handle to a sequence: tweens laid out on one timeline and played by it. Build it before its first update
// (a started sequence refuses changes); its duration is known from then on. The tweens added must be new (not
// yet started, in no other sequence); a speed-based one plays for its speed value in seconds and an endless
// one plays once. With loops, OnStepComplete fires at every loop's end and OnComplete once at the very end.
// Restart loops put every tween back to its start value before the timeline plays again; Incremental acts as
// Restart. The default ease of a sequence is Linear (it eases the whole timeline).
class Sequence : public TweenOptions<Sequence> {
public:
    using TweenOptions::TweenOptions;

    // At the end of the timeline.
    Sequence& Append(const TweenHandle& tween) { return Add(tween, SequenceEntry::Op::Append, 0.0f); }
    // At the start of the previously appended, joined or inserted tween.
    Sequence& Join(const TweenHandle& tween) { return Add(tween, SequenceEntry::Op::Join, 0.0f); }
    Sequence& Insert(float atSeconds, const TweenHandle& tween) {
        return Add(tween, SequenceEntry::Op::Insert, atSeconds);
    }
    Sequence& AppendInterval(float seconds) {
        return Add(TweenHandle(), SequenceEntry::Op::Interval, seconds);
    }
    // Moves everything added so far later by `seconds`.
    Sequence& PrependInterval(float seconds) {
        return Add(TweenHandle(), SequenceEntry::Op::PrependInterval, seconds);
    }
    // Called when the timeline reaches this point going forward, once per loop.
    template <class F> Sequence& AppendCallback(F&& callback) {
        return AddCallback(NewCallback(std::forward<F>(callback)), SequenceEntry::Op::Append, 0.0f);
    }
    template <class F> Sequence& InsertCallback(float atSeconds, F&& callback) {
        return AddCallback(NewCallback(std::forward<F>(callback)), SequenceEntry::Op::Insert, atSeconds);
    }

private:
    Sequence& Add(const TweenHandle& tween, SequenceEntry::Op op, float time);
    Sequence& AddCallback(TweenHandle marker, SequenceEntry::Op op, float time);
    // A zero-length tween whose completion is the callback.
    template <class F> TweenHandle NewCallback(F&& callback) {
        if (!engine) return {};
        const TweenId marker = engine->Create(TweenKind::Callback, TweenValue{}, 0.0f);
        engine->SetCallback(marker, TweenCallback::Complete, std::forward<F>(callback));
        return TweenHandle(*engine, marker);
    }
};

} // namespace gatecrash::platform

#pragma once

#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenId.h"
#include "platform/tween/TweenState.h"

#include <utility>

namespace gatecrash::platform {

class EngineObject;
class TweenEngine;

// A non-owning handle to a tween or sequence. Every operation on a handle whose tween is done or was killed
// does nothing (queries answer false or 0); a handle must not outlive its tween engine. Tweens inside a
// sequence are played by it: killing, completing or pausing them through their own handles is refused with a
// warning.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenEngine& engine, TweenId id) : engine(&engine), id(id) {}

    // Not yet done or killed (a tween waiting for its delay is active).
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // One loop, or every loop (infinite when endless). A speed-based tween knows it once it has started.
    float Duration(bool includeLoops = false) const;
    // Seconds played after the delay, across loops.
    float Elapsed() const;
    int CompletedLoops() const;

    // With `complete` it first jumps to its end value and calls its completion callback once.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    TweenId Id() const { return id; }

protected:
    TweenState* Slot() const;
    void ApplyDelay(float seconds) const;
    void ApplyEase(Ease ease) const;
    void ApplyLoops(int loops, LoopType type) const;
    void ApplyIndependent(bool independent) const;
    void ApplyTarget(const EngineObject& target) const;
    template <class F> void ApplyCallback(TweenCallback which, F&& callback) const;

    TweenEngine* engine = nullptr;
    TweenId id;
};

} // namespace gatecrash::platform

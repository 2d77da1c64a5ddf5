#pragma once

#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenHandle.h"

namespace gatecrash::platform {

template <class F> void TweenHandle::ApplyCallback(TweenCallback which, F&& callback) const {
    if (engine) engine->SetCallback(id, which, std::forward<F>(callback));
}

// The fluent settings shared by tweens and sequences; each returns the handle for chaining. Callbacks are
// stored in the tween itself (up to a few captured pointers; see InlineFunction).
template <class Self> class TweenOptions : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    // Seconds before it starts; its start value is read when the delay ends.
    Self& SetDelay(float seconds) {
        ApplyDelay(seconds);
        return Me();
    }
    Self& SetEase(Ease ease) {
        ApplyEase(ease);
        return Me();
    }
    // Loops in all (-1: endless), each starting as `type` says.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        ApplyLoops(loops, type);
        return Me();
    }
    // True: runs on real time, unaffected by the time scale.
    Self& SetUpdate(bool independentOfTimeScale) {
        ApplyIndependent(independentOfTimeScale);
        return Me();
    }
    // What it belongs to: killed by Kill(target), stopped silently when the target is destroyed.
    Self& SetTarget(const EngineObject& target) {
        ApplyTarget(target);
        return Me();
    }
    // Once at the very end (after the last loop), or when killed with completion.
    template <class F> Self& OnComplete(F&& callback) {
        ApplyCallback(TweenCallback::Complete, std::forward<F>(callback));
        return Me();
    }
    // After each update that moved it.
    template <class F> Self& OnUpdate(F&& callback) {
        ApplyCallback(TweenCallback::Update, std::forward<F>(callback));
        return Me();
    }
    // At the end of every loop, the last one included.
    template <class F> Self& OnStepComplete(F&& callback) {
        ApplyCallback(TweenCallback::StepComplete, std::forward<F>(callback));
        return Me();
    }

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

} // namespace gatecrash::platform

/*
 * Resolves the stored id through the engine on every call instead of keeping a slot pointer, so a
 * handle with no engine or with an outdated id gets a neutral answer or does nothing. Settings are
 * written straight into the slot, while killing, pausing and the duration query go to the engine
 * by id.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/core/EngineObject.h"
#include "platform/tween/TweenEngine.h"

#include <algorithm>

namespace gatecrash::platform {

TweenState* TweenHandle::Slot() const {
    return engine ? engine->Find(id) : nullptr;
}

bool TweenHandle::IsActive() const {
    return Slot() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const TweenState* tween = Slot();
    return tween && !tween->paused;
}

float TweenHandle::Duration(bool includeLoops) const {
    return engine ? engine->Duration(id, includeLoops) : 0.0f;
}

float TweenHandle::Elapsed() const {
    const TweenState* tween = Slot();
    // The position counts the delay too: with a delay of 0.5, position 0.3 gives 0 and position 2
    // gives 1.5.
    return tween ? static_cast<float>(std::max(tween->position - tween->delay, 0.0)) : 0.0f;
}

int TweenHandle::CompletedLoops() const {
    const TweenState* tween = Slot();
    return tween ? tween->loopsDone : 0;
}

void TweenHandle::Kill(bool complete) {
    if (engine) engine->KillById(id, complete);
}

void TweenHandle::Pause() {
    if (engine) engine->SetPaused(id, true);
}

void TweenHandle::Play() {
    if (engine) engine->SetPaused(id, false);
}

void TweenHandle::ApplyDelay(float seconds) const {
    // Once started, the delay is part of the position already played, so a later change is
    // ignored.
    if (TweenState* tween = Slot(); tween && !tween->started) tween->delay = std::max(seconds, 0.0f);
}

void TweenHandle::ApplyEase(Ease ease) const {
    if (TweenState* tween = Slot()) tween->ease = ease;
}

void TweenHandle::ApplyLoops(int loops, LoopType type) const {
    TweenState* tween = Slot();
    if (!tween) return;
    // Any negative count becomes -1 (endless), and 0 becomes one loop.
    tween->loops = loops < 0 ? -1 : std::max(loops, 1);
    tween->loopType = type;
}

void TweenHandle::ApplyIndependent(bool independent) const {
    if (TweenState* tween = Slot()) tween->independent = independent;
}

void TweenHandle::ApplyTarget(const EngineObject& target) const {
    if (TweenState* tween = Slot()) tween->target = target.LifeHandle();
}

} // namespace gatecrash::platform

/*
 * Sets options a tween reads when it starts, so changes after that are ignored; From goes to
 * TweenEngine::SetStart, where null means playing from the end value to the current one.
 */
#include "platform/tween/Tween.h"

#include <stdexcept>

namespace gatecrash::platform {

Tween& Tween::SetRelative(bool relative) {
    if (TweenState* tween = Slot(); tween && !tween->started) tween->relative = relative;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (TweenState* tween = Slot(); tween && !tween->started) tween->speedBased = speedBased;
    return *this;
}

Tween& Tween::From() {
    if (engine) engine->SetStart(id, nullptr);
    return *this;
}

Tween& Tween::FromValue(TweenKind kind, const TweenValue& start) {
    const TweenState* tween = Slot();
    if (!tween) return *this;
    // SetStart is given no kind, so a mismatch has to be caught before the call.
    if (tween->kind != kind)
        throw std::invalid_argument("From: the start value's type differs from the tween's");
    engine->SetStart(id, &start);
    return *this;
}

} // namespace gatecrash::platform

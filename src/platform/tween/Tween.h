#pragma once

#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenValue.h"

namespace gatecrash::platform {

// Handle to one value tween (see TweenHandle and TweenOptions for the shared operations).
class Tween : public TweenOptions<Tween> {
public:
    using TweenOptions::TweenOptions;

    // The end value is added to the start value read when the tween starts.
    Tween& SetRelative(bool relative = true);
    // The duration given at creation is a speed in units (degrees for rotations) per second; the duration is
    // the distance over that speed, worked out when the tween starts after its delay.
    Tween& SetSpeedBased(bool speedBased = true);
    // Plays backwards: from the end value to the current one, which it jumps to at once (call SetRelative
    // first).
    Tween& From();
    // Starts from `start` instead of the value read at the start, which it jumps to at once.
    template <class T> Tween& From(const T& start) {
        const TweenValue value = TweenValueTraits<T>::Pack(start);
        return FromValue(TweenValueTraits<T>::KIND, value);
    }

private:
    Tween& FromValue(TweenKind kind, const TweenValue& start);
};

template <class T, class Getter, class Setter>
Tween TweenEngine::To(Getter&& getter, Setter&& setter, const T& end, float duration) {
    using Traits = TweenValueTraits<T>;
    const TweenId id = Create(
        Traits::KIND, Traits::Pack(end), duration,
        [get = std::forward<Getter>(getter)]() mutable { return Traits::Pack(get()); },
        [set = std::forward<Setter>(setter)](const TweenValue& value) mutable {
            set(Traits::Unpack(value));
        });
    return Tween(*this, id);
}

} // namespace gatecrash::platform

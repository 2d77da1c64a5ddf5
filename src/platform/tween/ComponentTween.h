#pragma once

#include "platform/tween/Tween.h"

namespace gatecrash::platform {

// Builds the shortcuts' tweens: one value of a component, read and written by two captureless accessors,
// owned by the component (so it stops when the component is destroyed).
class ComponentTween {
public:
    template <class T, class Owner, class Read, class Write>
    static Tween Bind(Owner& owner, const T& end, float duration, Read read, Write write) {
        Owner* target = &owner;
        return TweenEngine::Get(owner.GetEngine())
            .template To<T>([target, read] { return read(*target); },
                            [target, write](const T& value) { write(*target, value); }, end, duration)
            .SetTarget(owner);
    }
};

} // namespace gatecrash::platform

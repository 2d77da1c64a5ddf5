#pragma once

#include "platform/core/Component.h"

namespace gatecrash::platform {

// Keeps its UI rectangle inside the screen: after each frame's updates and tweens it shifts the object by the
// least that brings the rectangle within the screen, inset by the safe insets and `margin` pixels. A
// rectangle larger than that space is centred on it. Tweens that move the object still steer it; this only
// trims where it lands each frame.
class KeepOnScreen : public Component {
public:
    float margin = 0;

    void OnAfterUpdate() override;
    void Reflect(FieldVisitor& visitor) override;
};

} // namespace gatecrash::platform

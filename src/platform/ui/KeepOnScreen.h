#pragma once

#include "platform/core/Component.h"

namespace gatecrash::platform {

// Keeps its UI rectangle inside the screen: after each frame's updates and tweens (and whenever Apply is
// called, e.g. by code that has just placed the object and is about to tween it from there) it shifts the
// object by the least that brings the rectangle within the screen, inset by the safe insets and `margin`
// pixels. A rectangle larger than that space is centred on it.
class KeepOnScreen : public Component {
public:
    float margin = 0;

    void Apply();
    void OnAfterUpdate() override { Apply(); }
    void Reflect(FieldVisitor& visitor) override;
};

} // namespace gatecrash::platform

#pragma once

#include "platform/core/Component.h"

namespace gatecrash::platform {

class RectTransform;

// Safe anchors: stretches its rectangle over the parent's, inset by the screen's safe insets (converted to
// canvas units) plus `margin` canvas units on every side, so children anchored to its edges and corners stay
// readable whatever the screen's shape. It takes over the rectangle's anchors, pivot, position and size, and
// follows the screen and its insets each frame before the layout is drawn.
class SafeArea : public Component {
public:
    float margin = 0;

    void Apply() const;

    void OnCreate() override { Apply(); }
    void OnUpdate() override { Apply(); }
    void Reflect(FieldVisitor& visitor) override;
};

} // namespace gatecrash::platform

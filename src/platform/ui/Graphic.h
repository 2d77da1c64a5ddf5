#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace gatecrash::platform {

// A visible UI element over its RectTransform. A raycast target catches presses on its rect (and hands them
// to the handlers on it or its parents), so it also blocks anything behind it.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    void Reflect(FieldVisitor& visitor) override;
};

} // namespace gatecrash::platform

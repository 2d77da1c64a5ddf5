#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace gatecrash::platform {

// Draws the Graphic on the same object again behind itself, shifted by effectDistance in each diagonal
// direction, in effectColor (its alpha times the graphic's when useGraphicAlpha).
class Outline : public Component {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f};
    bool useGraphicAlpha = true;

    void Reflect(FieldVisitor& visitor) override;
};

} // namespace gatecrash::platform

#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Color32.h"
#include "platform/visuals/TextAlignment.h"

#include <string>

namespace gatecrash::platform {

// Text drawn in the world on its object's XY plane, facing -Z. A line is fontSize x characterSize / 10 world
// units high; the alignment places the text block around the object's position.
class TextLabel3D : public Component {
public:
    std::string text;
    Color color = Color::White();
    // Set from code; the renderer does not draw outlines yet.
    Color32 outlineColor{0, 0, 0, 255};
    int fontSize = 10;
    float characterSize = 1;
    TextAlignment alignment = TextAlignment::MiddleCenter;

    // World units from one line to the next, before the object's scale.
    float LineHeight() const { return static_cast<float>(fontSize) * characterSize / 10.0f; }

    void Reflect(FieldVisitor& visitor) override;
};

} // namespace gatecrash::platform

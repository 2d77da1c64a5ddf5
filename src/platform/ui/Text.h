#pragma once

#include "platform/ui/Graphic.h"
#include "platform/visuals/TextAlignment.h"

#include <string>

namespace gatecrash::platform {

// A text label laid out in its rect; fontSize is in canvas units.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAlignment alignment = TextAlignment::UpperLeft;

    void SetText(const std::string& value) { text = value; }
    void Reflect(FieldVisitor& visitor) override;
};

} // namespace gatecrash::platform

#pragma once

#include "platform/ui/Graphic.h"
#include "platform/visuals/TextAlignment.h"

#include <string>

namespace gatecrash::platform {

// A text label laid out in its rect; fontSize is in canvas units. With bestFit the text is drawn at the
// largest size up to fontSize at which its lines fit the rect unwrapped (a label whose box shrinks, such as a
// flying marker, shrinks its text with it).
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool bestFit = false;

    void SetText(const std::string& value) { text = value; }
    void Reflect(FieldVisitor& visitor) override;
};

} // namespace gatecrash::platform

/*
 * Registers the component by name and passes its base fields, text, colour, sizes and alignment to
 * a visitor; outlineColor is not visited.
 */
#include "platform/visuals/TextLabel3D.h"

#include "platform/core/TypeRegistry.h"

namespace gatecrash::platform {
namespace {

const auto registration = ComponentRegistration<TextLabel3D>("TextLabel3D");

} // namespace

void TextLabel3D::Reflect(FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "text", text);
    Field(v, "color", color);
    Field(v, "fontSize", fontSize);
    Field(v, "characterSize", characterSize);
    Field(v, "alignment", alignment);
}

} // namespace gatecrash::platform

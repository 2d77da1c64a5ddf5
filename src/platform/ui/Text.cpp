/*
 * Registers the label with SetText as a named method, and hands its text, size, alignment and
 * fitting flag to a visitor after Graphic's fields.
 */
#include "platform/ui/Text.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"

namespace gatecrash::platform {
namespace {

const auto registration = ComponentRegistration<Text>("Text").Method("SetText", &Text::SetText);

} // namespace

void Text::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    Field(v, "text", text);
    Field(v, "fontSize", fontSize);
    Field(v, "alignment", alignment);
    Field(v, "bestFit", bestFit);
}

} // namespace gatecrash::platform

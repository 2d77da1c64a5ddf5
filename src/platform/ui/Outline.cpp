/*
 * Registers the component under its name and passes its colour, distance and alpha setting to a
 * field visitor after the base class's fields.
 */
#include "platform/ui/Outline.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"

namespace gatecrash::platform {
namespace {

const auto registration = ComponentRegistration<Outline>("Outline");

} // namespace

void Outline::Reflect(FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "effectColor", effectColor);
    Field(v, "effectDistance", effectDistance);
    Field(v, "useGraphicAlpha", useGraphicAlpha);
}

} // namespace gatecrash::platform

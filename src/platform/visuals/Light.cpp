/*
 * Registers the light component under its type name and passes its settings to a field visitor
 * after the base component's fields.
 */
#include "platform/visuals/Light.h"

#include "platform/core/TypeRegistry.h"

namespace gatecrash::platform {
namespace {

const auto registration = ComponentRegistration<Light>("Light");

} // namespace

void Light::Reflect(FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "type", type);
    Field(v, "color", color);
    Field(v, "intensity", intensity);
    Field(v, "range", range);
}

} // namespace gatecrash::platform

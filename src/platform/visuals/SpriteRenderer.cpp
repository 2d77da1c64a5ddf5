/*
 * Registers the component by name and passes its base fields, tint and flips to a visitor; the
 * sprite pointer is not visited.
 */
#include "platform/visuals/SpriteRenderer.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"

namespace gatecrash::platform {
namespace {

const auto registration = ComponentRegistration<SpriteRenderer>("SpriteRenderer");

} // namespace

void SpriteRenderer::Reflect(FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "color", color);
    Field(v, "flipX", flipX);
    Field(v, "flipY", flipY);
}

} // namespace gatecrash::platform

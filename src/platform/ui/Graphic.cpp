/*
 * Adds colour and the raycast flag to the reflected Component fields, for derived elements to
 * extend.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/FieldVisitor.h"

namespace gatecrash::platform {

void Graphic::Reflect(FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "color", color);
    Field(v, "raycastTarget", raycastTarget);
}

} // namespace gatecrash::platform

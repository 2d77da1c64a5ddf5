#pragma once

#include "platform/core/FieldVisitor.h"

namespace gatecrash::platform {

// Pointer events delivered to UI handlers.
enum class EventTriggerType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

} // namespace gatecrash::platform

GATECRASH_ENUM_NAMES(gatecrash::platform::EventTriggerType, {"PointerDown", 0}, {"PointerUp", 1},
                     {"PointerClick", 2}, {"BeginDrag", 3}, {"Drag", 4}, {"EndDrag", 5});

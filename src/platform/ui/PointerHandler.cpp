/*
 * Answers the default hit test from the object's own RectTransform; an object without one is never
 * hit.
 */
#include "platform/ui/PointerHandler.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace gatecrash::platform {

bool PointerHandler::HitTest(const Vector2& screenPoint) const {
    const RectTransform* rect = GetComponent<RectTransform>();
    return rect && rect->Contains(screenPoint);
}

} // namespace gatecrash::platform

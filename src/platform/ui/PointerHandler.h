#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/ui/EventTriggerType.h"
#include "platform/ui/PointerEventData.h"

namespace gatecrash::platform {

// A UI component that takes pointer events. The UI finds the front-most object under the pointer and hands
// each event to the nearest object, from it up through its parents, that has a handler for that kind; every
// such handler on that object receives it. A handler's object needs a RectTransform under a Canvas.
class PointerHandler : public Component {
public:
    virtual bool Handles(EventTriggerType type) const = 0;
    virtual void OnPointerEvent(EventTriggerType type, const PointerEventData& data) = 0;
    // Whether a press at this screen point lands on this handler: inside its rect unless overridden.
    virtual bool HitTest(const Vector2& screenPoint) const;
};

} // namespace gatecrash::platform

#pragma once

#include "platform/core/SceneEvent.h"
#include "platform/ui/PointerHandler.h"

#include <vector>

namespace gatecrash::platform {

// Calls the callbacks of its entries for the pointer events that reach its rect. It takes every kind of
// pointer event, so events on it never pass on to its parents.
class EventTrigger : public PointerHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        SceneEvent<> callback;

        void Reflect(FieldVisitor& visitor);
    };

    std::vector<Entry> triggers;

    bool Handles(EventTriggerType) const override { return true; }
    void OnPointerEvent(EventTriggerType type, const PointerEventData& data) override;
    void Reflect(FieldVisitor& visitor) override;
};

} // namespace gatecrash::platform

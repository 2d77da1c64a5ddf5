#include "platform/ui/EventTrigger.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"

namespace gatecrash::platform {
namespace {

const auto registration = ComponentRegistration<EventTrigger>("EventTrigger");

} // namespace

void EventTrigger::Entry::Reflect(FieldVisitor& v) {
    Field(v, "eventID", eventID);
    Field(v, "callback", callback);
}

void EventTrigger::OnPointerEvent(EventTriggerType type, const PointerEventData& /*data*/) {
    // Entries added by a callback wait for the next event; a copy survives the list growing meanwhile.
    const std::size_t count = triggers.size();
    for (std::size_t i = 0; i < count && i < triggers.size(); ++i) {
        if (triggers[i].eventID != type) continue;
        const SceneEvent<> callback = triggers[i].callback;
        callback.Invoke();
    }
}

void EventTrigger::Reflect(FieldVisitor& v) {
    PointerHandler::Reflect(v);
    Field(v, "triggers", triggers);
}

} // namespace gatecrash::platform

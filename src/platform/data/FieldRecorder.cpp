/*
 * Turns a live component's fields into a value tree: a visited field is appended to the list on
 * top of `outputs`, and a record or list puts its own children on top until it ends.
 */
#include "platform/data/FieldRecorder.h"

#include "platform/core/SceneEvent.h"

namespace gatecrash::platform {

RefValue FieldRecorder::Map(const EngineObject* target) const {
    // The default RefValue has kind Null, so an empty reference is recorded too and replays as
    // null.
    if (!target) return {};
    if (auto it = internal.find(target); it != internal.end()) return it->second;
    RefValue external;
    external.kind = RefValue::Kind::External;
    external.external = RefBase(target);
    return external;
}

void FieldRecorder::Event(std::string_view name, SceneEventBase& event) {
    EventValue listeners;
    for (const PersistentListener& listener : event.Listeners()) {
        ListenerValue recorded{Map(listener.target.GetObject()),
                               listener.method,
                               listener.argument,
                               {},
                               listener.useEventArgument};
        if (std::holds_alternative<EngineObject*>(listener.argument))
            recorded.objectArgument = Map(listener.objectArgument.GetObject());
        listeners.push_back(std::move(recorded));
    }
    Append(name, std::move(listeners));
}

bool FieldRecorder::BeginRecord(std::string_view name) {
    Append(name, RecordValue{});
    // This pointer into the parent's last element stays valid because the parent list gets no
    // further appends until the matching End call pops it.
    outputs.push_back(&std::get<RecordValue>(outputs.back()->back().value).fields);
    return true;
}

std::size_t FieldRecorder::BeginList(std::string_view name, std::size_t currentSize) {
    Append(name, ListValue{});
    outputs.push_back(&std::get<ListValue>(outputs.back()->back().value).items);
    return currentSize;
}

} // namespace gatecrash::platform

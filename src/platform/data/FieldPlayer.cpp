/*
 * Replays recorded fields into a live instance: a visitor call finds its field in the innermost
 * frame and overwrites the caller's variable only if the recorded kind matches. Records and lists
 * open nested frames, so Begin and End calls must pair up. Recorded references are turned into
 * pointers through the spans of newly created objects and components.
 */
#include "platform/data/FieldPlayer.h"

#include "platform/core/SceneEvent.h"
#include "platform/core/SceneObject.h"

namespace gatecrash::platform {

FieldPlayer::FieldPlayer(const RecordValue& record, std::span<SceneObject* const> objects,
                         std::span<Component* const> components)
    : objects(objects), components(components) {
    frames.push_back({&record.fields, 0, false});
}

const FieldValue* FieldPlayer::Next(std::string_view name) {
    Frame& frame = frames.back();
    if (!frame.nodes) return nullptr;
    const auto& nodes = *frame.nodes;
    // List items have no names and are taken by position; past the last one the caller's value
    // stays.
    if (frame.isList) return frame.next < nodes.size() ? &nodes[frame.next++].value : nullptr;
    // Fields come back in the order they were recorded, so the cursor almost always hits.
    if (frame.next < nodes.size() && nodes[frame.next].name == name) return &nodes[frame.next++].value;
    // Out of order, the search starts from the front and the cursor resumes after the hit: with a,
    // b, c recorded, asking for c first sets `next` to 3, and asking for a then sets it to 1.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) {
            frame.next = i + 1;
            return &nodes[i].value;
        }
    return nullptr;
}

// Object and component indices must lie within the spans given to the constructor. A recorded null
// yields null and so overwrites the instance's default, whereas an absent field leaves it alone.
EngineObject* FieldPlayer::Resolve(const RefValue& ref) const {
    switch (ref.kind) {
    case RefValue::Kind::Object:
        return objects[static_cast<std::size_t>(ref.object)];
    case RefValue::Kind::Transform:
        return &objects[static_cast<std::size_t>(ref.object)]->GetTransform();
    case RefValue::Kind::Component:
        return components[static_cast<std::size_t>(ref.component)];
    case RefValue::Kind::External:
        return ref.external.GetObject();
    case RefValue::Kind::Null:
        break;
    }
    return nullptr;
}

void FieldPlayer::Enum(std::string_view name, int& value, std::span<const EnumEntry>) {
    if (const FieldValue* recorded = Next(name))
        if (const auto* typed = std::get_if<EnumValue>(recorded)) value = typed->value;
}

void FieldPlayer::Reference(std::string_view name, RefBase& ref, const RefTarget&) {
    if (const FieldValue* recorded = Next(name))
        if (const auto* typed = std::get_if<RefValue>(recorded)) ref = RefBase(Resolve(*typed));
}

void FieldPlayer::Event(std::string_view name, SceneEventBase& event) {
    const FieldValue* recorded = Next(name);
    const auto* listeners = recorded ? std::get_if<EventValue>(recorded) : nullptr;
    if (!listeners) return;
    auto& out = event.Listeners();
    // The recorded listeners replace the instance's own instead of adding to them.
    out.clear();
    for (const ListenerValue& listener : *listeners) {
        RefBase objectArgument;
        if (std::holds_alternative<EngineObject*>(listener.argument))
            objectArgument = RefBase(Resolve(listener.objectArgument));
        out.push_back({RefBase(Resolve(listener.target)), listener.method, listener.argument,
                       listener.useEventArgument, objectArgument});
    }
}

bool FieldPlayer::BeginRecord(std::string_view name) {
    const FieldValue* recorded = Next(name);
    const auto* record = recorded ? std::get_if<RecordValue>(recorded) : nullptr;
    // No frame is pushed here, so EndRecord must follow only a true result.
    if (!record) return false;
    frames.push_back({&record->fields, 0, false});
    return true;
}

std::size_t FieldPlayer::BeginList(std::string_view name, std::size_t currentSize) {
    const FieldValue* recorded = Next(name);
    const auto* list = recorded ? std::get_if<ListValue>(recorded) : nullptr;
    // A frame is pushed even for an absent list, because EndList pops one regardless; its null
    // `nodes` makes lookups inside it find nothing.
    frames.push_back({list ? &list->items : nullptr, 0, true});
    return list ? list->items.size() : currentSize;
}

} // namespace gatecrash::platform

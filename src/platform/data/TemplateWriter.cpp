/*
 * Turns a template's flat records back into nested JSON. The constructor prepares what the writing
 * needs: child lists built from the parent indices, and ids for the objects that references point
 * to. Writing then starts at the records without a parent and recurses through children,
 * components and field values. The ids have to be settled beforehand, because a reference may be
 * written before the object it points to.
 */
#include "platform/data/TemplateWriter.h"

#include "platform/core/Log.h"
#include "platform/data/JsonValues.h"

#include <cmath>
#include <unordered_set>

namespace gatecrash::platform {
using nlohmann::json;

namespace {

// Merges several lambdas into one visitor for std::visit. Where a generic lambda and one for the
// exact type both fit, the exact one is chosen.
template <class... Fs> struct Overloaded : Fs... { using Fs::operator()...; };
template <class... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

// Calls `fn` with every reference held by these fields, listeners included.
template <class Fn> void ForEachRef(const std::vector<FieldNode>& fields, const Fn& fn) {
    for (const FieldNode& node : fields) {
        if (const auto* ref = std::get_if<RefValue>(&node.value))
            fn(*ref);
        else if (const auto* record = std::get_if<RecordValue>(&node.value))
            ForEachRef(record->fields, fn);
        else if (const auto* list = std::get_if<ListValue>(&node.value))
            ForEachRef(list->items, fn);
        else if (const auto* listeners = std::get_if<EventValue>(&node.value))
            for (const ListenerValue& listener : *listeners) {
                fn(listener.target);
                fn(listener.objectArgument);
            }
    }
}

// Quaternion to Euler conversion leaves float noise; rounding keeps saved files stable across save cycles.
float RoundAngle(float degrees) {
    // Keeps four decimals. The result can reach a full turn, as 359.99997 rounds to 360, so it is
    // wrapped to 0 on the next line.
    float rounded = std::round(degrees * 1e4f) / 1e4f;
    return rounded >= 360.0f ? rounded - 360.0f : rounded;
}

// Gives an id that is not yet in `taken` and reserves it. If "Door" is in use the result is
// "Door-2", and the next object of that name gets "Door-3".
std::string MakeId(const std::string& name, std::unordered_set<std::string>& taken) {
    std::string base = name.empty() ? "object" : name;
    // Slashes must go, because the parser ends the id at the first one.
    for (char& c : base)
        if (c == '/') c = '_';
    std::string id = base;
    // The insert both tests and reserves the id, so the loop ends with `id` already entered.
    for (int n = 2; !taken.insert(id).second; ++n)
        id = base + "-" + std::to_string(n);
    return id;
}

} // namespace

json TemplateWriter::Write(const Template& data) {
    TemplateWriter writer(data);
    json objects = json::array();
    // Starts at the roots only; WriteObject reaches the rest through the child lists.
    for (std::size_t i = 0; i < data.Objects().size(); ++i)
        if (data.Objects()[i].parent < 0) objects.push_back(writer.WriteObject(static_cast<int>(i)));
    return {{"objects", std::move(objects)}};
}

// Goes through the records in index order, so siblings keep their order in the file.
TemplateWriter::TemplateWriter(const Template& data) : data(data), ids(data.Objects().size()) {
    children.resize(data.Objects().size());
    for (std::size_t i = 0; i < data.Objects().size(); ++i)
        if (int parent = data.Objects()[i].parent; parent >= 0)
            children[static_cast<std::size_t>(parent)].push_back(static_cast<int>(i));
    AssignIds();
}

// First marks the objects that internal references point to, then hands out ids. An object that
// has no id and is not referred to keeps an empty entry and is written without "id".
void TemplateWriter::AssignIds() {
    std::vector<bool> referenced(data.Objects().size());
    bool external = false;
    for (const auto& component : data.Components())
        ForEachRef(component.fields.fields, [&](const RefValue& ref) {
            if (ref.IsInternal()) referenced[static_cast<std::size_t>(ref.object)] = true;
            external = external || ref.kind == RefValue::Kind::External;
        });
    if (external)
        Log::Warning(data.Source() + ": references to objects outside the saved objects are written as null");
    // All existing ids are reserved before any is made. Otherwise an early object named "Door"
    // could be given the id that a later object already has.
    std::unordered_set<std::string> taken;
    for (const auto& object : data.Objects())
        if (!object.id.empty()) taken.insert(object.id);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const auto& object = data.Objects()[i];
        if (!object.id.empty())
            ids[i] = object.id;
        else if (referenced[i])
            ids[i] = MakeId(object.name, taken);
    }
}

json TemplateWriter::WriteObject(int index) const {
    const auto& object = data.Objects()[static_cast<std::size_t>(index)];
    Vector3 euler = object.rotation.EulerAngles();
    json out = {{"name", object.name},
                {"tag", object.tag},
                {"layer", object.layer},
                {"active", object.active},
                {"transform",
                 {{"position", JsonValues::Write(object.position)},
                  {"euler",
                   JsonValues::Write(Vector3(RoundAngle(euler.x), RoundAngle(euler.y), RoundAngle(euler.z)))},
                  {"scale", JsonValues::Write(object.scale)}}}};
    if (!ids[static_cast<std::size_t>(index)].empty()) out["id"] = ids[static_cast<std::size_t>(index)];
    json components = json::array();
    for (int c = object.firstComponent; c < object.firstComponent + object.componentCount; ++c)
        components.push_back(WriteComponent(c));
    out["components"] = std::move(components);
    json list = json::array();
    for (int child : children[static_cast<std::size_t>(index)])
        list.push_back(WriteObject(child));
    out["children"] = std::move(list);
    return out;
}

json TemplateWriter::WriteComponent(int index) const {
    const auto& component = data.Components()[static_cast<std::size_t>(index)];
    // The fields go in first and the component's own members are then set on the same JSON object,
    // so "type" always holds the type's name.
    json out = WriteFields(component.fields.fields);
    out["type"] = component.type->name;
    // Written only when false; on reading, a missing member leaves the record's default.
    if (!component.enabled) out["enabled"] = false;
    return out;
}

json TemplateWriter::WriteFields(const std::vector<FieldNode>& fields) const {
    json out = json::object();
    for (const FieldNode& node : fields)
        out[node.name] = WriteValue(node.value);
    return out;
}

json TemplateWriter::WriteValue(const FieldValue& value) const {
    return std::visit(Overloaded{[](const auto& plain) { return JsonValues::Write(plain); },
                                 [](const EnumValue& e) {
                                     // Enums are saved by name, using the first entry with the
                                     // value. A value that matches no entry is saved as a number.
                                     for (const EnumEntry& entry : e.entries)
                                         if (entry.value == e.value) return json(std::string(entry.name));
                                     return json(e.value);
                                 },
                                 [this](const RefValue& ref) { return WriteRef(ref); },
                                 [this](const EventValue& listeners) { return WriteListeners(listeners); },
                                 [this](const RecordValue& record) { return WriteFields(record.fields); },
                                 [this](const ListValue& list) {
                                     json items = json::array();
                                     // List items are written by position, so their node names are
                                     // dropped.
                                     for (const FieldNode& item : list.items)
                                         items.push_back(WriteValue(item.value));
                                     return items;
                                 }},
                      value);
}

// The id is never empty for an internal reference held in a field, because AssignIds has scanned
// the same fields. A reference to the object itself gets "ref" alone.
json TemplateWriter::WriteRef(const RefValue& ref) const {
    if (!ref.IsInternal()) return nullptr;
    json out = {{"ref", ids[static_cast<std::size_t>(ref.object)]}};
    if (ref.kind == RefValue::Kind::Transform) out["component"] = "Transform";
    if (ref.kind != RefValue::Kind::Component) return out;
    const auto& object = data.Objects()[static_cast<std::size_t>(ref.object)];
    const ComponentType* type = data.Components()[static_cast<std::size_t>(ref.component)].type;
    // Counts earlier components of the same type on this object, matching how the parser counts
    // "componentIndex". If the object has A, B, A at 4, 5, 6 and the reference is to 6, the result
    // is 1. A count of 0 is left out, as the parser starts from 0 anyway.
    int sameTypeBefore = 0;
    for (int c = object.firstComponent; c < ref.component; ++c)
        if (data.Components()[static_cast<std::size_t>(c)].type == type) ++sameTypeBefore;
    out["component"] = type->name;
    if (sameTypeBefore > 0) out["componentIndex"] = sameTypeBefore;
    return out;
}

json TemplateWriter::WriteListeners(const EventValue& listeners) const {
    json out = json::array();
    for (const ListenerValue& listener : listeners) {
        // A listener without a live target of its own calls nothing; it cannot be written.
        if (!listener.target.IsInternal()) continue;
        // The event's own argument takes precedence over a stored one. For an object argument, the
        // variant only shows the kind and the reference comes from objectArgument. A listener with
        // no argument gets no "argument" member. The visitor still needs a case for EngineObject*,
        // because std::visit requires one for each alternative.
        json entry = {{"target", WriteRef(listener.target)}, {"method", listener.method}};
        if (listener.useEventArgument)
            entry["argument"] = "$event";
        else if (std::holds_alternative<EngineObject*>(listener.argument))
            entry["argument"] = WriteRef(listener.objectArgument);
        else
            std::visit(Overloaded{[](std::monostate) {}, [](EngineObject*) {},
                                  [&entry](const auto& constant) {
                                      entry["argument"] = JsonValues::Write(constant);
                                  }},
                       listener.argument);
        out.push_back(std::move(entry));
    }
    return out;
}

} // namespace gatecrash::platform

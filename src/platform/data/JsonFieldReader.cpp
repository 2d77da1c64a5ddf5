/*
 * Checks a JSON object against the fields a visitor walk asks for and records the values found as
 * a tree, leaving the visited component untouched. Locate finds the value and sets `current`, the
 * path used in error messages; the typed methods then convert the value and append it to the top
 * frame's output. Records and lists push a frame whose output lies inside the value just appended.
 * Finish comes last, once the nested frames are closed, and moves the result out.
 */
#include "platform/data/JsonFieldReader.h"

#include "platform/core/Log.h"
#include "platform/data/DataError.h"
#include "platform/data/JsonValues.h"
#include "platform/data/NearestName.h"
#include "platform/data/ReferenceResolver.h"

#include <algorithm>
#include <utility>

namespace gatecrash::platform {
using nlohmann::json;

namespace {

// Written in place of a constant, this text makes the listener pass on the event's own argument.
constexpr std::string_view EVENT_ARGUMENT = "$event";

// Three entries A, B and C give: one of "A", "B" or "C" (or its number).
std::string EnumExpectation(std::span<const EnumEntry> entries) {
    std::string text = "one of ";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) text += i + 1 == entries.size() ? " or " : ", ";
        text.append("\"").append(entries[i].name).append("\"");
    }
    return text + " (or its number)";
}

std::string_view ArgumentExpectation(ArgKind kind) {
    switch (kind) {
    case ArgKind::Int:
        return "a whole number or \"$event\"";
    case ArgKind::Float:
        return "a number or \"$event\"";
    case ArgKind::Bool:
        return "true, false or \"$event\"";
    case ArgKind::String:
        return "a string or \"$event\"";
    case ArgKind::Object:
        return "a reference, null or \"$event\"";
    case ArgKind::None:
        break;
    }
    return "no argument (the method takes none)";
}

// `argument` is assigned only after a successful read, and then holds exactly the type T, which
// tells later code the argument's kind.
template <class T> bool ReadConstant(const json& j, MethodArg& argument) {
    T value{};
    if (!JsonValues::Read(j, value)) return false;
    argument = std::move(value);
    return true;
}

} // namespace

JsonFieldReader::JsonFieldReader(const json& object, std::string path, ReferenceResolver* resolver,
                                 std::string_view source)
    : pointer(std::move(path)), resolver(resolver), source(source) {
    PushFrame(&object, &result.fields, false);
}

// `pointer` must be back at the root object here, since the warnings build their paths from it.
RecordValue JsonFieldReader::Finish(std::initializer_list<std::string_view> reserved) {
    WarnUnknown(frames.front(), reserved);
    return std::move(result);
}

const json* JsonFieldReader::Locate(std::string_view name) {
    Frame& frame = frames.back();
    if (!frame.json) return nullptr;
    if (frame.isList) {
        // The index advances even past the end: in a list of 3, a fourth request yields null while
        // `current` names index 3.
        std::size_t index = frame.next++;
        current = pointer.Child(index);
        return index < frame.json->size() ? &(*frame.json)[index] : nullptr;
    }
    current = pointer.Child(name);
    // Noted before the lookup, so that absent fields count as well: if the data misspells "speed"
    // as "sped", "speed" can still be suggested.
    frame.seen.emplace_back(name);
    auto it = frame.json->find(name);
    return it == frame.json->end() ? nullptr : &*it;
}

void JsonFieldReader::Append(std::string_view name, FieldValue value) {
    frames.back().out->push_back({std::string(name), std::move(value)});
}

// Reports the path in `current`, so callers must set that to the offending value first.
void JsonFieldReader::Fail(std::string_view expected, const json& found) const {
    throw DataError(current, "expected " + std::string(expected) + ", got " + JsonValues::Describe(found));
}

// Refuses only when a reference is really met, so data without any can be read with no resolver.
ReferenceResolver& JsonFieldReader::Resolver() const {
    if (!resolver)
        throw DataError(current, "expected no reference here (only scene and template files hold them)");
    return *resolver;
}

template <class T> void JsonFieldReader::Plain(std::string_view name, const T&) {
    const json* j = Locate(name);
    if (!j) return;
    T value{};
    if (!JsonValues::Read(*j, value)) Fail(JsonValues::Expected(value), *j);
    Append(name, std::move(value));
}

// A string must equal an entry's name exactly; other values are read as a number and stored as
// read.
void JsonFieldReader::Enum(std::string_view name, int&, std::span<const EnumEntry> entries) {
    const json* j = Locate(name);
    if (!j) return;
    int value = 0;
    if (j->is_string()) {
        auto it =
            std::find_if(entries.begin(), entries.end(), [&](const EnumEntry& e) { return e.name == *j; });
        if (it == entries.end()) {
            std::vector<std::string> names;
            for (const EnumEntry& entry : entries)
                names.emplace_back(entry.name);
            throw DataError(current, "expected " + EnumExpectation(entries) + ", got " + j->dump() +
                                         DidYouMean(j->get<std::string>(), names));
        }
        value = it->value;
    } else if (!JsonValues::Read(*j, value)) {
        Fail(EnumExpectation(entries), *j);
    }
    Append(name, EnumValue{value, entries});
}

void JsonFieldReader::Reference(std::string_view name, RefBase&, const RefTarget& target) {
    const json* j = Locate(name);
    if (!j) return;
    // An explicit null needs no resolver and is recorded, so it clears the instance's default; a
    // missing field would keep it.
    Append(name, j->is_null() ? RefValue{} : Resolver().Resolve(*j, target, current));
}

void JsonFieldReader::Event(std::string_view name, SceneEventBase&) {
    const json* j = Locate(name);
    if (!j) return;
    if (!j->is_array()) Fail("a list of listeners { \"target\", \"method\", \"argument\" }", *j);
    // ReadListener builds its paths from `pointer`, so it is moved to the event's list for the
    // loop and put back afterwards.
    JsonPointer outer = std::exchange(pointer, JsonPointer(current));
    EventValue listeners;
    for (std::size_t i = 0; i < j->size(); ++i)
        listeners.push_back(ReadListener((*j)[i], i));
    pointer = std::move(outer);
    Append(name, std::move(listeners));
}

// The method's name is read before the target because ResolveListener needs it, and the argument
// comes last because its kind is known only from the resolved method. `current` is moved ahead of
// each check so that an error names the right member.
ListenerValue JsonFieldReader::ReadListener(const json& entry, std::size_t index) {
    JsonPointer::Step step(pointer, index);
    current = pointer.Str();
    if (!entry.is_object()) Fail("a listener { \"target\", \"method\", \"argument\" }", entry);
    ListenerValue listener;
    current = pointer.Child("method");
    auto method = entry.find("method");
    if (method == entry.end() || !method->is_string()) throw DataError(current, "expected the method's name");
    listener.method = method->get<std::string>();
    current = pointer.Child("target");
    auto target = entry.find("target");
    if (target == entry.end()) throw DataError(current, "expected the listener's target { \"ref\": ... }");
    auto resolved = Resolver().ResolveListener(*target, listener.method, current);
    listener.target = std::move(resolved.target);
    ReadArgument(entry, resolved.argument, listener);
    for (const auto& [key, value] : entry.items())
        if (key != "target" && key != "method" && key != "argument")
            Log::Warning(std::string(source) + ": " + pointer.Child(key) + ": unknown member, ignored" +
                         DidYouMean(key, {"target", "method", "argument"}));
    return listener;
}

void JsonFieldReader::ReadArgument(const json& entry, ArgKind kind, ListenerValue& listener) {
    current = pointer.Child("argument");
    auto it = entry.find("argument");
    if (kind == ArgKind::None) {
        // A method without a parameter accepts a missing or null argument, nothing else.
        if (it != entry.end() && !it->is_null()) Fail(ArgumentExpectation(kind), *it);
        return;
    }
    if (it == entry.end()) throw DataError(current, "expected " + std::string(ArgumentExpectation(kind)));
    const json& j = *it;
    // Tested before the kind, so it works for all kinds that take an argument; a string argument
    // with just this text is therefore never a constant.
    if (j == EVENT_ARGUMENT) {
        listener.useEventArgument = true;
        return;
    }
    bool ok = true;
    switch (kind) {
    case ArgKind::Int:
        ok = ReadConstant<int>(j, listener.argument);
        break;
    case ArgKind::Float:
        ok = ReadConstant<float>(j, listener.argument);
        break;
    case ArgKind::Bool:
        ok = ReadConstant<bool>(j, listener.argument);
        break;
    case ArgKind::String:
        ok = ReadConstant<std::string>(j, listener.argument);
        break;
    case ArgKind::Object:
        // The null pointer only marks the argument as an object; the reference itself goes into
        // `objectArgument`, which FieldPlayer resolves only when it sees this mark.
        listener.argument = static_cast<EngineObject*>(nullptr);
        if (!j.is_null())
            listener.objectArgument = Resolver().Resolve(j, RefTargetOf<EngineObject>(), current);
        break;
    case ArgKind::None:
        break;
    }
    if (!ok) Fail(ArgumentExpectation(kind), j);
}

bool JsonFieldReader::BeginRecord(std::string_view name) {
    const json* j = Locate(name);
    if (!j) return false;
    if (!j->is_object()) Fail("an object", *j);
    Append(name, RecordValue{});
    // The record is appended first so that its fields are written in place. The address holds
    // because the parent's output does not grow until this frame is popped.
    PushFrame(j, &std::get<RecordValue>(frames.back().out->back().value).fields, false);
    return true;
}

void JsonFieldReader::EndRecord() {
    // Must run before PopFrame, while `pointer` still names this record.
    WarnUnknown(frames.back(), {});
    PopFrame();
}

std::size_t JsonFieldReader::BeginList(std::string_view name, std::size_t currentSize) {
    const json* j = Locate(name);
    if (!j) {
        // An absent list still gets a frame, since EndList always pops one; its null `json` makes
        // lookups inside it find nothing.
        PushFrame(nullptr, nullptr, true);
        return currentSize;
    }
    if (!j->is_array()) Fail("a list", *j);
    Append(name, ListValue{});
    PushFrame(j, &std::get<ListValue>(frames.back().out->back().value).items, true);
    return j->size();
}

void JsonFieldReader::EndList() {
    PopFrame();
}

void JsonFieldReader::PushFrame(const json* json, std::vector<FieldNode>* out, bool isList) {
    // A nested frame reads below the value just located.
    frames.push_back({json, out, isList, 0, pointer.Str(), {}});
    // The root frame keeps the path given to the constructor, as nothing has been located yet.
    if (frames.size() > 1) pointer = JsonPointer(current);
}

void JsonFieldReader::PopFrame() {
    // Restores the path that was in force when the frame was pushed, so the next sibling is
    // located beside this value and not below it.
    pointer = JsonPointer(std::move(frames.back().outerPointer));
    frames.pop_back();
}

void JsonFieldReader::WarnUnknown(const Frame& frame,
                                  std::initializer_list<std::string_view> reserved) const {
    // Absent values have no members to check, and list items have no names.
    if (!frame.json || frame.isList) return;
    for (const auto& [key, value] : frame.json->items()) {
        bool known = std::find(frame.seen.begin(), frame.seen.end(), key) != frame.seen.end() ||
                     std::find(reserved.begin(), reserved.end(), key) != reserved.end();
        if (!known) {
            // Reserved members join the candidates, so a misspelled "type" can be suggested just
            // like a field.
            std::vector<std::string> names = frame.seen;
            names.insert(names.end(), reserved.begin(), reserved.end());
            Log::Warning(std::string(source) + ": " + pointer.Child(key) + ": unknown field, ignored" +
                         DidYouMean(key, names));
        }
    }
}

} // namespace gatecrash::platform

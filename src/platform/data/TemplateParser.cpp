/*
 * Checks a JSON document and flattens its object tree into a Template's record lists, in two
 * passes. The first walks the tree depth-first, adds objects and components, and notes each
 * component's JSON for later. The second runs each prototype's Reflect with a JSON reader that has
 * the parser as its resolver, so references in fields turn into record indices. That has to come
 * second, because resolving needs the finished ids, child lists and prototypes. The shared pointer
 * follows the walk, so that errors can name their place.
 */
#include "platform/data/TemplateParser.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/DataError.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/JsonValues.h"
#include "platform/data/NearestName.h"

#include <algorithm>

namespace gatecrash::platform {
using nlohmann::json;

namespace {

constexpr const char* REFERENCE_FORM = "a reference { \"ref\": \"<id or id/child/path>\" }";
constexpr std::string_view SET_ACTIVE = "SetActive";
constexpr std::string_view TRANSFORM = "Transform";

// Serves the error messages only; a type that the registry doesn't know gets a general phrase
// instead of a name.
std::string TypeNameOf(const RefTarget& target) {
    if (target.type == typeid(Transform)) return std::string(TRANSFORM);
    const ComponentType* type = TypeRegistry::Instance().Find(target.type);
    return type ? type->name : "component of the field's type";
}

// Transforms are not created from data, so one stands in when asking whether a field accepts a Transform.
EngineObject* TransformProbe() {
    static Transform probe;
    return &probe;
}

// A misspelt member is not an error: it is logged with its path and the parse goes on, so the
// value it was meant to set keeps its default.
void WarnUnknownMembers(const json& object, std::initializer_list<std::string_view> known,
                        const JsonPointer& at, const std::string& source) {
    for (const auto& [key, value] : object.items())
        if (std::find(known.begin(), known.end(), key) == known.end())
            Log::Warning(source + ": " + at.Child(key) + ": unknown member, ignored" +
                         DidYouMean(key, std::vector<std::string>(known.begin(), known.end())));
}

} // namespace

// The parser keeps pointers into `document`, which is fine because it lives no longer than this
// call. The explicit move is needed since `result` is a member, which a return statement would
// otherwise copy.
Template TemplateParser::Parse(const json& document, std::string source) {
    TemplateParser parser(std::move(source));
    parser.ParseDocument(document);
    return std::move(parser.result);
}

void TemplateParser::ParseDocument(const json& document) {
    if (!document.is_object()) throw DataError("", "expected an object { \"objects\": [...] }");
    auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array())
        throw DataError("/objects", "expected the list of objects");
    // "$schema" names the JSON Schema that editors check the file against.
    WarnUnknownMembers(document, {"$schema", "objects"}, pointer, result.Source());
    // A Step extends the shared path for the length of its scope, so a problem in the second
    // component of the first object is reported under /objects/0/components/1.
    JsonPointer::Step step(pointer, "objects");
    for (std::size_t i = 0; i < objects->size(); ++i) {
        JsonPointer::Step item(pointer, i);
        ParseObject((*objects)[i], -1, 0);
    }
    // Runs after the whole tree is read, so a field may refer to an object that appears further
    // down in the document.
    for (std::size_t i = 0; i < pending.size(); ++i)
        ReadFields(i);
}

// A missing member leaves `value` as the caller set it, which is how defaults work here. A member
// that is present but has the wrong form throws.
template <class T> void TemplateParser::ReadMember(const json& object, const char* key, T& value) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (!JsonValues::Read(*it, value))
        throw DataError(pointer.Child(key), "expected " + std::string(JsonValues::Expected(value)) +
                                                ", got " + JsonValues::Describe(*it));
}

// Adds the object's record, then its components, then its children. This order puts parents before
// their children in the list and keeps the components of one object in one unbroken run, which
// firstComponent and componentCount rely on.
void TemplateParser::ParseObject(const json& object, int parent, int depth) {
    if (!object.is_object())
        throw DataError(pointer.Str(), "expected an object, got " + JsonValues::Describe(object));
    // Roots have depth 0, so depths 0 to 99 pass and the 101st level throws. This also bounds the
    // recursion.
    if (depth >= MAX_DEPTH)
        throw DataError(pointer.Str(),
                        "expected at most " + std::to_string(MAX_DEPTH) + " levels of children");
    WarnUnknownMembers(object,
                       {"id", "name", "tag", "layer", "active", "transform", "components", "children"},
                       pointer, result.Source());
    Template::ObjectRecord record;
    record.name = "SceneObject";
    record.parent = parent;
    ReadMember(object, "id", record.id);
    ReadMember(object, "name", record.name);
    ReadMember(object, "tag", record.tag);
    ReadMember(object, "layer", record.layer);
    ReadMember(object, "active", record.active);
    ParseTransform(object, record);
    // Taken before the record is added, so it is the position the record will get.
    int index = static_cast<int>(result.Objects().size());
    if (!record.id.empty()) {
        // A slash separates the id from the child path in a reference, so an id containing one
        // could not be found again.
        if (record.id.find('/') != std::string::npos)
            throw DataError(pointer.Child("id"), "expected an id without '/'");
        if (!ids.emplace(record.id, index).second)
            throw DataError(pointer.Child("id"), "expected a unique id, '" + record.id + "' is used twice");
    }
    record.firstComponent = static_cast<int>(result.Components().size());
    result.Objects().push_back(std::move(record));
    // Grows in step with the object records, so both lists share their indices. Children are added
    // in document order.
    children.emplace_back();
    if (parent >= 0) children[static_cast<std::size_t>(parent)].push_back(index);
    if (auto components = object.find("components"); components != object.end()) {
        JsonPointer::Step step(pointer, "components");
        if (!components->is_array()) throw DataError(pointer.Str(), "expected a list of components");
        for (std::size_t i = 0; i < components->size(); ++i) {
            JsonPointer::Step item(pointer, i);
            ParseComponent((*components)[i]);
        }
    }
    // The count must be set before the children are parsed. They append components of their own,
    // which would be counted here too, and they grow the object list, which can leave `stored`
    // dangling. With 4 components recorded before this object and 3 of its own, firstComponent is
    // 4, the size is now 7 and the count is 3.
    auto& stored = result.Objects()[static_cast<std::size_t>(index)];
    stored.componentCount = static_cast<int>(result.Components().size()) - stored.firstComponent;
    ParseChildren(object, index, depth);
}

void TemplateParser::ParseChildren(const json& object, int index, int depth) {
    auto list = object.find("children");
    if (list == object.end()) return;
    JsonPointer::Step step(pointer, "children");
    if (!list->is_array()) throw DataError(pointer.Str(), "expected a list of objects");
    for (std::size_t i = 0; i < list->size(); ++i) {
        JsonPointer::Step item(pointer, i);
        ParseObject((*list)[i], index, depth + 1);
    }
}

// Without a "transform" the record keeps its default placement. With one, the rotation is always
// rebuilt from the angles, even if "euler" is missing and they are still a default Vector3.
void TemplateParser::ParseTransform(const json& object, Template::ObjectRecord& record) {
    auto transform = object.find("transform");
    if (transform == object.end()) return;
    JsonPointer::Step step(pointer, "transform");
    if (!transform->is_object())
        throw DataError(pointer.Str(), "expected { \"position\", \"euler\", \"scale\" }");
    WarnUnknownMembers(*transform, {"position", "euler", "scale"}, pointer, result.Source());
    Vector3 euler;
    ReadMember(*transform, "position", record.position);
    ReadMember(*transform, "euler", euler);
    ReadMember(*transform, "scale", record.scale);
    record.rotation = Quaternion::Euler(euler);
}

// Adds one entry each to the component records, `prototypes` and `pending`, so that one index
// serves all three. The fields are not read yet, because their references may need objects that
// haven't been parsed.
void TemplateParser::ParseComponent(const json& component) {
    if (!component.is_object())
        throw DataError(pointer.Str(),
                        "expected a component { \"type\": ... }, got " + JsonValues::Describe(component));
    auto typeName = component.find("type");
    if (typeName == component.end() || !typeName->is_string())
        throw DataError(pointer.Child("type"), "expected the component's type name");
    const ComponentType* type = TypeRegistry::Instance().Find(typeName->get<std::string>());
    if (!type)
        throw DataError(pointer.Child("type"), "expected a registered component type, '" +
                                                   typeName->get<std::string>() + "' is unknown");
    // Both the prototype below and the instancer call the factory, so a registered type without
    // one is refused here.
    if (!type->factory)
        throw DataError(pointer.Child("type"),
                        "expected a type that can be created from data, '" + type->name + "' cannot");
    Template::ComponentRecord record;
    record.type = type;
    ReadMember(component, "enabled", record.enabled);
    result.Components().push_back(std::move(record));
    prototypes.push_back(type->factory());
    pending.push_back({&component, pointer.Str()});
}

// Reflect makes the prototype present its fields to the reader, which gets `this` to resolve
// references through Resolve and ResolveListener. The two names given to Finish belong to members
// that ParseComponent has already handled.
void TemplateParser::ReadFields(std::size_t component) {
    JsonFieldReader reader(*pending[component].json, pending[component].path, this, result.Source());
    prototypes[component]->Reflect(reader);
    result.Components()[component].fields = reader.Finish({"type", "enabled"});
}

// Follows a reference such as "door/hinge/pin": "door" is looked up among the ids, then "hinge"
// among that object's children by name, then "pin" among the children of "hinge". An empty id
// finds nothing, since objects without an id are not entered in `ids`.
int TemplateParser::FindObject(const json& reference, const std::string& path) const {
    auto ref = reference.is_object() ? reference.find("ref") : reference.end();
    if (!reference.is_object() || ref == reference.end() || !ref->is_string())
        throw DataError(path, "expected " + std::string(REFERENCE_FORM) + " or null, got " +
                                  JsonValues::Describe(reference));
    std::string_view rest = ref->get_ref<const std::string&>();
    std::string_view id = rest.substr(0, rest.find('/'));
    auto found = ids.find(std::string(id));
    if (found == ids.end())
        throw DataError(path + "/ref", "expected the id of an object in this file, found no object '" +
                                           std::string(id) + "'");
    int object = found->second;
    // Drops the id and the slash after it. For a plain "door" that would be 5 characters out of 4,
    // so the count is capped and the loop below doesn't run.
    rest.remove_prefix(std::min(rest.size(), id.size() + 1));
    while (!rest.empty()) {
        std::string_view name = rest.substr(0, rest.find('/'));
        const auto& list = children[static_cast<std::size_t>(object)];
        // If siblings share a name, the first in document order is taken. The others can be
        // reached only through ids.
        auto child = std::find_if(list.begin(), list.end(), [&](int c) {
            return result.Objects()[static_cast<std::size_t>(c)].name == name;
        });
        if (child == list.end())
            throw DataError(path + "/ref", "expected a child named '" + std::string(name) + "' under '" +
                                               result.Objects()[static_cast<std::size_t>(object)].name + "'");
        object = *child;
        rest.remove_prefix(std::min(rest.size(), name.size() + 1));
    }
    return object;
}

// The caller must have made sure that "component" is present, as the iterator is used without a
// test.
int TemplateParser::NamedComponent(int object, const json& reference, const std::string& path) const {
    auto member = reference.find("component");
    if (!member->is_string()) throw DataError(path + "/component", "expected a component type name");
    const auto& name = member->get_ref<const std::string&>();
    // Counts only components of the named type, from 0, and not the position among all components.
    int wanted = 0;
    if (auto index = reference.find("componentIndex"); index != reference.end())
        if (!JsonValues::Read(*index, wanted) || wanted < 0)
            throw DataError(path + "/componentIndex", "expected a whole number from 0");
    if (name == TRANSFORM) return -1;
    const auto& record = result.Objects()[static_cast<std::size_t>(object)];
    int seen = 0;
    // `seen` goes up only when the name matches. For components A, B, A and a wanted index of 1 on
    // A, the first A compares 0 and moves `seen` to 1, B is skipped, and the second A matches. If
    // nothing matches, `seen` holds the number of A components for the message.
    for (int c = record.firstComponent; c < record.firstComponent + record.componentCount; ++c)
        if (result.Components()[static_cast<std::size_t>(c)].type->name == name && seen++ == wanted) return c;
    throw DataError(path + "/component", "expected a component of '" + record.name + "', it has " +
                                             std::to_string(seen) + " '" + name + "'");
}

RefValue TemplateParser::ComponentRef(int object, int component) const {
    if (component < 0) return {RefValue::Kind::Transform, object, -1, {}};
    return {RefValue::Kind::Component, object, component, {}};
}

// Picks a component for a reference that names none, by asking the field whether it accepts each
// prototype in record order. The Transform is tried last, so a field that would accept both gets
// the component.
RefValue TemplateParser::FirstAccepted(int object, const RefTarget& target, const std::string& path) const {
    const auto& record = result.Objects()[static_cast<std::size_t>(object)];
    for (int c = record.firstComponent; c < record.firstComponent + record.componentCount; ++c)
        if (target.accepts(prototypes[static_cast<std::size_t>(c)].get())) return ComponentRef(object, c);
    if (target.accepts(TransformProbe())) return ComponentRef(object, -1);
    throw DataError(path,
                    "expected an object with a " + TypeNameOf(target) + ", '" + record.name + "' has none");
}

// Turns the JSON reference into record indices and checks them against the field's type, using
// prototypes because no live objects exist yet.
RefValue TemplateParser::Resolve(const json& reference, const RefTarget& target, const std::string& path) {
    int object = FindObject(reference, path);
    bool named = reference.contains("component");
    // A scene object field takes the object even if a component is named. A field of the base type
    // EngineObject takes it only when none is named; otherwise it goes on to the component.
    if (target.isSceneObject || (target.type == typeid(EngineObject) && !named))
        return {RefValue::Kind::Object, object, -1, {}};
    if (!named) return FirstAccepted(object, target, path);
    int component = NamedComponent(object, reference, path);
    EngineObject* probe =
        component < 0 ? TransformProbe() : prototypes[static_cast<std::size_t>(component)].get();
    if (!target.accepts(probe))
        throw DataError(path + "/component", "expected a " + TypeNameOf(target) + ", '" +
                                                 reference["component"].get<std::string>() + "' is not one");
    return ComponentRef(object, component);
}

// Finds who receives an event call and which kind of argument the method takes. A named component
// must have the method itself, and naming the Transform fails because no methods are looked up for
// it.
ReferenceResolver::ListenerTarget
TemplateParser::ResolveListener(const json& reference, const std::string& method, const std::string& path) {
    int object = FindObject(reference, path);
    const auto& record = result.Objects()[static_cast<std::size_t>(object)];
    auto methodOf = [&](int c) {
        return result.Components()[static_cast<std::size_t>(c)].type->FindMethod(method);
    };
    if (reference.contains("component")) {
        int component = NamedComponent(object, reference, path);
        const MethodInfo* info = component < 0 ? nullptr : methodOf(component);
        if (!info)
            throw DataError(path + "/component", "expected a component with the method '" + method + "', '" +
                                                     reference["component"].get<std::string>() +
                                                     "' has none");
        return {ComponentRef(object, component), info->arg};
    }
    // Belongs to the object itself and is tested before the components, so a component with a
    // method of this name is reached only by naming it.
    if (method == SET_ACTIVE) return {{RefValue::Kind::Object, object, -1, {}}, ArgKind::Bool};
    for (int c = record.firstComponent; c < record.firstComponent + record.componentCount; ++c)
        if (const MethodInfo* info = methodOf(c)) return {ComponentRef(object, c), info->arg};
    throw DataError(path, "expected an object with a component that has the method '" + method + "', '" +
                              record.name + "' has none");
}

} // namespace gatecrash::platform

/*
 * Builds a description of every registered component type by making a default instance and letting
 * it reflect its fields into a recorder. The recorder keeps a stack of open records and lists, so
 * nested fields land under their owner, and each owner's default is assembled from its children
 * when it closes. The finished schemas are sorted once into a shared, read-only catalogue that the
 * lookups then search.
 */
#include "app/ComponentSchema.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/JsonValues.h"
#include "platform/data/PlainValueVisitor.h"

#include <algorithm>
#include <memory>

namespace gatecrash {

using platform::EnumEntry;
using platform::JsonValues;
using platform::RefTarget;

namespace {

// Declared without a body, so a plain value type that has no specialisation below does not build
// when the recorder meets it.
template <class T> constexpr FieldKind KindOf();
template <> constexpr FieldKind KindOf<bool>() {
    return FieldKind::Bool;
}
template <> constexpr FieldKind KindOf<int>() {
    return FieldKind::Int;
}
template <> constexpr FieldKind KindOf<float>() {
    return FieldKind::Float;
}
template <> constexpr FieldKind KindOf<std::string>() {
    return FieldKind::String;
}
template <> constexpr FieldKind KindOf<platform::Vector2>() {
    return FieldKind::Vector2;
}
template <> constexpr FieldKind KindOf<platform::Vector3>() {
    return FieldKind::Vector3;
}
template <> constexpr FieldKind KindOf<platform::Vector3Int>() {
    return FieldKind::Vector3Int;
}
template <> constexpr FieldKind KindOf<platform::Quaternion>() {
    return FieldKind::Quaternion;
}
template <> constexpr FieldKind KindOf<platform::Color>() {
    return FieldKind::Color;
}
template <> constexpr FieldKind KindOf<platform::Gradient>() {
    return FieldKind::Gradient;
}
template <> constexpr FieldKind KindOf<platform::AnimationCurve>() {
    return FieldKind::Curve;
}
template <> constexpr FieldKind KindOf<platform::AssetReference>() {
    return FieldKind::Asset;
}

// The first match decides, and a target type that is neither special nor registered, such as a
// common base class, ends as "any object".
std::string TargetName(const RefTarget& target) {
    if (target.isSceneObject) return "SceneObject";
    if (target.type == typeid(platform::Transform)) return "Transform";
    if (const platform::ComponentType* type = platform::TypeRegistry::Instance().Find(target.type))
        return type->name;
    return "any object";
}

// Records the fields of a default instance. Every list is walked with one fresh element more than it has, so
// that the element's own fields and defaults are known; the list's default is its real elements.
class SchemaRecorder : public platform::PlainValueVisitor<SchemaRecorder> {
public:
    // The bottom frame collects the component's top-level fields. It has no owner, so it must
    // never be popped; each Pop has to match an earlier Push.
    SchemaRecorder() { frames.push_back({&result, 0}); }

    // Moves the fields out, so it is called once, after Reflect has returned and every record and
    // list is closed.
    std::vector<FieldSchema> Finish() { return std::move(result); }

    void Enum(std::string_view name, int& value, std::span<const EnumEntry> entries) override {
        FieldSchema& field = Add(name, FieldKind::Enum);
        // The number stands in until an entry matches. With entries for 0 and 1, a value of 1 is
        // stored as its name, while a value of 2 stays the number 2.
        field.defaultValue = value;
        for (const EnumEntry& entry : entries) {
            field.enumNames.emplace_back(entry.name);
            if (entry.value == value) field.defaultValue = std::string(entry.name);
        }
    }
    void Reference(std::string_view name, platform::RefBase&, const RefTarget& target) override {
        // The default stays null, which makes RecordDefault leave the reference out of its record.
        Add(name, FieldKind::Reference).target = TargetName(target);
    }
    void Event(std::string_view name, platform::SceneEventBase&) override {
        Add(name, FieldKind::Event).defaultValue = nlohmann::json::array();
    }
    bool BeginRecord(std::string_view name) override {
        Push(Add(name, FieldKind::Record), 0);
        return true;
    }
    void EndRecord() override { Pop(); }
    // A list with two elements returns 3: the third is the fresh one, while realSize stays 2 so
    // that the default lists only the first two.
    std::size_t BeginList(std::string_view name, std::size_t currentSize) override {
        Push(Add(name, FieldKind::List), currentSize);
        return currentSize + 1;
    }
    void EndList() override { Pop(); }

private:
    friend class platform::PlainValueVisitor<SchemaRecorder>;
    struct Frame {
        std::vector<FieldSchema>* fields;
        std::size_t realSize; // lists: elements the default really has
        FieldSchema* owner = nullptr;
    };

    template <class T> void Plain(std::string_view name, const T& value) {
        Add(name, KindOf<T>()).defaultValue = JsonValues::Write(value);
    }
    // The returned reference holds only until the next Add to the same list of fields, which may
    // move the elements.
    FieldSchema& Add(std::string_view name, FieldKind kind) {
        std::vector<FieldSchema>& fields = *frames.back().fields;
        fields.push_back({std::string(name), kind, {}, {}, {}, {}});
        return fields.back();
    }
    // The frame points into the parent's vector. That is sound while the frame is open, because
    // Add writes only to the top frame and the parent's vector cannot grow until Pop.
    void Push(FieldSchema& owner, std::size_t realSize) {
        frames.push_back({&owner.fields, realSize, &owner});
    }
    void Pop() {
        Frame frame = frames.back();
        frames.pop_back();
        // The default has to be built before the list is cut down to one element below, since
        // ListDefault reads all the real ones.
        frame.owner->defaultValue =
            frame.owner->kind == FieldKind::List ? ListDefault(frame) : RecordDefault(frame);
        // A list keeps one element's schema, the fresh one's when there is one (a fixed-size array has none).
        if (frame.owner->kind == FieldKind::List && !frame.fields->empty()) {
            // Taken out into a local first, because assign replaces the very elements it would
            // otherwise be reading from.
            FieldSchema element = std::move(frame.fields->back());
            frame.fields->assign(1, std::move(element));
        }
    }
    // Fields without a default are skipped: a record with a speed of 1 and a reference gives an
    // object holding speed alone.
    static nlohmann::json RecordDefault(const Frame& frame) {
        nlohmann::json value = nlohmann::json::object();
        for (const FieldSchema& field : *frame.fields)
            if (!field.defaultValue.is_null()) value[field.name] = field.defaultValue;
        return value;
    }
    static nlohmann::json ListDefault(const Frame& frame) {
        nlohmann::json value = nlohmann::json::array();
        // The first bound leaves out the fresh element, and the second guards against a walk that
        // recorded fewer elements than the list reported. An element without a default keeps its
        // place as null.
        for (std::size_t i = 0; i < frame.realSize && i < frame.fields->size(); ++i)
            value.push_back((*frame.fields)[i].defaultValue);
        return value;
    }

    std::vector<FieldSchema> result;
    std::vector<Frame> frames;
};

// A type without a factory cannot be instantiated, so its schema has a name and methods but no
// fields. Otherwise the instance serves only to show its defaults and is destroyed on return.
ComponentSchema Describe(const platform::ComponentType& type) {
    ComponentSchema schema{type.name, {}, type.methods, static_cast<bool>(type.factory)};
    if (!type.factory) return schema;
    std::unique_ptr<platform::Component> instance = type.factory();
    SchemaRecorder recorder;
    instance->Reflect(recorder);
    schema.fields = recorder.Finish();
    return schema;
}

} // namespace

// Searches the direct fields only; a field inside a nested record has to be looked up through that
// record's own schema.
const FieldSchema* FieldSchema::Find(std::string_view fieldName) const {
    for (const FieldSchema& field : fields)
        if (field.name == fieldName) return &field;
    return nullptr;
}

// Built on the first call and never refreshed, so component types must be registered before then
// to appear.
const SchemaCatalogue& SchemaCatalogue::Instance() {
    static const SchemaCatalogue catalogue;
    return catalogue;
}

SchemaCatalogue::SchemaCatalogue() {
    for (const platform::ComponentType* type : platform::TypeRegistry::Instance().All())
        components.push_back(Describe(*type));
    // Sorting by name makes the order independent of the order of registration, and Names inherits
    // it.
    std::sort(components.begin(), components.end(),
              [](const ComponentSchema& a, const ComponentSchema& b) { return a.name < b.name; });
}

// The match is exact, including case, and gives null for an unknown name. The pointer stays valid
// because the shared catalogue does not change after it is built.
const ComponentSchema* SchemaCatalogue::Find(std::string_view typeName) const {
    for (const ComponentSchema& component : components)
        if (component.name == typeName) return &component;
    return nullptr;
}

std::vector<std::string> SchemaCatalogue::Names() const {
    std::vector<std::string> names;
    for (const ComponentSchema& component : components)
        names.push_back(component.name);
    return names;
}

// There is no default case, so a compiler that warns about unhandled enum values can point out a
// kind added without a name here.
std::string_view SchemaCatalogue::KindName(FieldKind kind) {
    switch (kind) {
    case FieldKind::Bool:
        return "bool";
    case FieldKind::Int:
        return "int";
    case FieldKind::Float:
        return "float";
    case FieldKind::String:
        return "string";
    case FieldKind::Vector2:
        return "Vector2";
    case FieldKind::Vector3:
        return "Vector3";
    case FieldKind::Vector3Int:
        return "Vector3Int";
    case FieldKind::Quaternion:
        return "Quaternion";
    case FieldKind::Color:
        return "Color";
    case FieldKind::Gradient:
        return "Gradient";
    case FieldKind::Curve:
        return "AnimationCurve";
    case FieldKind::Asset:
        return "asset reference";
    case FieldKind::Enum:
        return "enum";
    case FieldKind::Reference:
        return "reference";
    case FieldKind::Event:
        return "scene event";
    case FieldKind::Record:
        return "record";
    case FieldKind::List:
        return "list";
    }
    return "?";
}

std::string_view SchemaCatalogue::ArgName(platform::ArgKind kind) {
    switch (kind) {
    case platform::ArgKind::None:
        return "none";
    case platform::ArgKind::Int:
        return "int";
    case platform::ArgKind::Float:
        return "float";
    case platform::ArgKind::Bool:
        return "bool";
    case platform::ArgKind::String:
        return "string";
    case platform::ArgKind::Object:
        return "object";
    }
    return "?";
}

} // namespace gatecrash

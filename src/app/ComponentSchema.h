#pragma once

#include "platform/core/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace gatecrash {

// What a serialized field holds, as scene data writes it.
enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vector2,
    Vector3,
    Vector3Int,
    Quaternion,
    Color,
    Gradient,
    Curve,
    Asset,
    Enum,
    Reference,
    Event,
    Record,
    List
};

// One serialized field of a component or record: its kind, its default as scene data would write it, the
// names an enum takes, what a reference may point to, and the fields of a record (or the one element of a
// list).
struct FieldSchema {
    std::string name;
    FieldKind kind = FieldKind::Int;
    nlohmann::json defaultValue; // null for references and events
    std::vector<std::string> enumNames;
    std::string target; // references: "SceneObject", "Transform", a component type or "any object"
    std::vector<FieldSchema> fields;

    const FieldSchema* Find(std::string_view fieldName) const;
};

struct ComponentSchema {
    std::string name;
    std::vector<FieldSchema> fields;
    std::vector<platform::MethodInfo> methods;
    bool creatable = true;
};

// The fields of every registered component, read from its one registration: a default instance is made and
// its Reflect walked. Sorted by type name, so docs and schema come out the same on every run.
class SchemaCatalogue {
public:
    static const SchemaCatalogue& Instance();

    const std::vector<ComponentSchema>& Components() const { return components; }
    const ComponentSchema* Find(std::string_view typeName) const;
    std::vector<std::string> Names() const;

    static std::string_view KindName(FieldKind kind);
    static std::string_view ArgName(platform::ArgKind kind);

private:
    SchemaCatalogue();
    std::vector<ComponentSchema> components;
};

} // namespace gatecrash

/*
 * Turns the component catalogue into one JSON Schema document. Build collects the shared pieces
 * under $defs, adds a choice by component type and a definition for each creatable component, and
 * puts the closed root object on top. The pieces point to each other by "$ref" strings, so a key
 * under $defs and the references to it have to change together. FieldValueSchema and FieldsSchema
 * call each other, which is how nested records and lists are covered.
 */
#include "app/ContentSchema.h"

#include "app/ComponentSchema.h"

namespace gatecrash {

using nlohmann::json;

namespace {

// Equal bounds fix the length: Numbers(3, 3) takes exactly three numbers, Numbers(3, 4) three or
// four.
json Numbers(std::size_t least, std::size_t most, const char* item = "number") {
    return {{"type", "array"}, {"items", {{"type", item}}}, {"minItems", least}, {"maxItems", most}};
}

// Non-finite floats are written as these strings.
json Number() {
    return {{"anyOf", json::array({{{"type", "number"}}, {{"enum", {"Infinity", "-Infinity", "NaN"}}}})}};
}

// Rejects keys that are not among the properties, so a misspelt field name shows up as an error. A
// key added later must go into "properties", or it is refused.
json Closed(json properties) {
    return {{"type", "object"}, {"properties", std::move(properties)}, {"additionalProperties", false}};
}

json FieldsSchema(const std::vector<FieldSchema>& fields);

// Gives the bare shape of a value. List elements come straight from here and so carry no title or
// default, while record fields pass through FieldSchemaOf and do.
json FieldValueSchema(const FieldSchema& field) {
    switch (field.kind) {
    case FieldKind::Bool:
        return {{"type", "boolean"}};
    case FieldKind::Int:
        return {{"type", "integer"}};
    case FieldKind::Float:
        return Number();
    case FieldKind::String:
        return {{"type", "string"}};
    case FieldKind::Vector2:
        return Numbers(2, 2);
    case FieldKind::Vector3:
        return Numbers(3, 3);
    case FieldKind::Vector3Int:
        return Numbers(3, 3, "integer");
    case FieldKind::Quaternion:
        return Numbers(3, 4);
    case FieldKind::Color:
        return {{"$ref", "#/$defs/color"}};
    case FieldKind::Gradient:
        return {{"$ref", "#/$defs/gradient"}};
    case FieldKind::Curve:
        return {{"type", "array"}, {"items", Numbers(2, 4)}};
    case FieldKind::Asset:
        return {{"$ref", "#/$defs/asset"}};
    case FieldKind::Enum:
        // Either a listed name or an integer; the integer is not limited to the number of names.
        return {{"anyOf", json::array({{{"enum", field.enumNames}}, {{"type", "integer"}}})}};
    case FieldKind::Reference:
        return {{"$ref", "#/$defs/reference"}};
    case FieldKind::Event:
        return {{"type", "array"}, {"items", {{"$ref", "#/$defs/listener"}}}};
    case FieldKind::Record:
        return FieldsSchema(field.fields);
    case FieldKind::List:
        // The element's schema is the first and only entry of the list's fields. With none
        // recorded, the empty schema accepts any element.
        return {{"type", "array"},
                {"items", field.fields.empty() ? json::object() : FieldValueSchema(field.fields.front())}};
    }
    return json::object();
}

json FieldSchemaOf(const FieldSchema& field) {
    json schema = FieldValueSchema(field);
    // Title and default may stand beside a "$ref" here because draft 2020-12 honours such
    // neighbours, which drafts up to 7 ignored.
    schema["title"] = std::string(SchemaCatalogue::KindName(field.kind));
    // A null default means the field has none to offer, as with references and events, so the
    // keyword is left out.
    if (!field.defaultValue.is_null()) schema["default"] = field.defaultValue;
    return schema;
}

json FieldsSchema(const std::vector<FieldSchema>& fields) {
    json properties = json::object();
    for (const FieldSchema& field : fields)
        properties[field.name] = FieldSchemaOf(field);
    return Closed(std::move(properties));
}

json ComponentDefinition(const ComponentSchema& component) {
    json schema = FieldsSchema(component.fields);
    // These two keys are no component fields, but the closed schema would refuse them if they were
    // not added. They are set after the fields, so they win over a field of the same name.
    schema["properties"]["type"] = {{"const", component.name}};
    schema["properties"]["enabled"] = {{"type", "boolean"}, {"default", true}};
    schema["required"] = {"type"};
    return schema;
}

// Picks the definition by the "type" value through one if/then pair per component, so a mistake is
// reported against that component alone. The enum is needed because an unknown type would match no
// "if" and pass. "required" is needed because an "if" on an absent property holds, which would
// apply every definition at once. Unknown keys are left to the chosen definition, since this level
// knows only "type".
json ComponentSchemaChoice(const std::vector<ComponentSchema>& components) {
    json choices = json::array();
    std::vector<std::string> names;
    for (const ComponentSchema& component : components) {
        if (!component.creatable) continue;
        names.push_back(component.name);
        choices.push_back({{"if", {{"properties", {{"type", {{"const", component.name}}}}}}},
                           {"then", {{"$ref", "#/$defs/components/" + component.name}}}});
    }
    return {{"type", "object"},
            {"required", {"type"}},
            {"properties", {{"type", {{"enum", names}}}}},
            {"allOf", std::move(choices)}};
}

// No key is required, so an empty object is valid. The id pattern wants at least one character and
// no slash. Children refer back to this same definition, which allows nesting to any depth.
json ObjectSchema() {
    json transform =
        Closed({{"position", Numbers(3, 3)}, {"euler", Numbers(3, 3)}, {"scale", Numbers(3, 3)}});
    json object = Closed({{"id", {{"type", "string"}, {"pattern", "^[^/]+$"}}},
                          {"name", {{"type", "string"}, {"default", "SceneObject"}}},
                          {"tag", {{"type", "string"}, {"default", "Untagged"}}},
                          {"layer", {{"type", "integer"}, {"default", 0}}},
                          {"active", {{"type", "boolean"}, {"default", true}}},
                          {"transform", transform},
                          {"components", {{"type", "array"}, {"items", {{"$ref", "#/$defs/component"}}}}},
                          {"children", {{"type", "array"}, {"items", {{"$ref", "#/$defs/object"}}}}}});
    return object;
}

json SharedDefinitions() {
    json reference = Closed({{"ref", {{"type", "string"}}},
                             {"component", {{"type", "string"}}},
                             {"componentIndex", {{"type", "integer"}, {"minimum", 0}}}});
    reference["required"] = {"ref"};
    json listener = Closed({{"target", {{"$ref", "#/$defs/reference"}}},
                            {"method", {{"type", "string"}}},
                            {"argument", json::object()}});
    listener["required"] = {"target", "method"};
    json asset = Closed({{"bundle", {{"type", "string"}}}, {"asset", {{"type", "string"}}}});
    asset["required"] = {"bundle", "asset"};
    json colorKeys = {
        {"type", "array"},
        {"maxItems", 8},
        {"items", Closed({{"color", {{"$ref", "#/$defs/color"}}}, {"time", {{"type", "number"}}}})}};
    json alphaKeys = {{"type", "array"},
                      {"maxItems", 8},
                      {"items", Closed({{"alpha", {{"type", "number"}}}, {"time", {{"type", "number"}}}})}};
    // References and assets may also be null. A color is three or four numbers or a hex string of
    // six or eight digits: "#FF8000" passes, "#FF80" does not.
    return {
        {"reference", {{"anyOf", json::array({reference, {{"type", "null"}}})}}},
        {"listener", listener},
        {"asset", {{"anyOf", json::array({asset, {{"type", "null"}}})}}},
        {"color",
         {{"anyOf", json::array({Numbers(3, 4),
                                 {{"type", "string"}, {"pattern", "^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"}}})}}},
        {"gradient",
         Closed(
             {{"mode", {{"enum", {"Blend", "Fixed"}}}}, {"colorKeys", colorKeys}, {"alphaKeys", alphaKeys}})},
        {"object", ObjectSchema()}};
}

} // namespace

json ContentSchema::Build() {
    const auto& components = SchemaCatalogue::Instance().Components();
    json definitions = SharedDefinitions();
    definitions["component"] = ComponentSchemaChoice(components);
    // The same filter as in ComponentSchemaChoice, so each "$ref" written there finds its
    // definition here.
    for (const ComponentSchema& component : components)
        if (component.creatable) definitions["components"][component.name] = ComponentDefinition(component);
    // The root is closed too, so "$schema" has to be listed for a content file to be able to name
    // its schema.
    json schema = Closed({{"$schema", {{"type", "string"}}},
                          {"objects", {{"type", "array"}, {"items", {{"$ref", "#/$defs/object"}}}}}});
    schema["required"] = {"objects"};
    json result = {{"$schema", "https://json-schema.org/draft/2020-12/schema"},
                   {"title", "Gatecrash scene or template"},
                   {"description", "Generated by `gatecrash schema` from the component registrations."}};
    result.update(schema);
    result["$defs"] = std::move(definitions);
    return result;
}

} // namespace gatecrash

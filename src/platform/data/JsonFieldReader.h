#pragma once

#include "platform/data/FieldNode.h"
#include "platform/data/JsonPointer.h"
#include "platform/data/PlainValueVisitor.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace gatecrash::platform {

class ReferenceResolver;

// Reads the fields of one component or record from its JSON object while the component's Reflect walks them,
// checking each value against the field's kind. Fields missing from the JSON are left out (the instance keeps
// its default); a value of the wrong kind throws DataError; members no field asked for are warned about.
class JsonFieldReader : public PlainValueVisitor<JsonFieldReader> {
public:
    // Without a resolver, references are refused (only scene and template files can hold them).
    JsonFieldReader(const nlohmann::json& object, std::string path, ReferenceResolver* resolver,
                    std::string_view source);

    // Call after the walk; `reserved` are members that are not fields (e.g. "type").
    RecordValue Finish(std::initializer_list<std::string_view> reserved = {});

    void Enum(std::string_view name, int& value, std::span<const EnumEntry> entries) override;
    void Reference(std::string_view name, RefBase& ref, const RefTarget& target) override;
    void Event(std::string_view name, SceneEventBase& event) override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override;
    std::size_t BeginList(std::string_view name, std::size_t currentSize) override;
    void EndList() override;

private:
    struct Frame {
        const nlohmann::json* json = nullptr; // null: absent from the data, nothing is read
        std::vector<FieldNode>* out = nullptr;
        bool isList = false;
        std::size_t next = 0;
        std::string outerPointer;
        std::vector<std::string> seen;
    };

    friend class PlainValueVisitor<JsonFieldReader>;
    template <class T> void Plain(std::string_view name, const T&);
    // The JSON value for this field (null when absent); remembers its pointer for messages.
    const nlohmann::json* Locate(std::string_view name);
    void Append(std::string_view name, FieldValue value);
    [[noreturn]] void Fail(std::string_view expected, const nlohmann::json& found) const;
    ListenerValue ReadListener(const nlohmann::json& entry, std::size_t index);
    void ReadArgument(const nlohmann::json& entry, ArgKind kind, ListenerValue& listener);
    void PushFrame(const nlohmann::json* json, std::vector<FieldNode>* out, bool isList);
    void PopFrame();
    void WarnUnknown(const Frame& frame, std::initializer_list<std::string_view> reserved) const;
    ReferenceResolver& Resolver() const;

    RecordValue result;
    JsonPointer pointer;
    std::string current; // pointer of the value last located
    ReferenceResolver* resolver;
    std::string_view source;
    std::vector<Frame> frames;
};

} // namespace gatecrash::platform

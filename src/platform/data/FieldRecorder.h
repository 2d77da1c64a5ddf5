#pragma once

#include "platform/data/FieldNode.h"
#include "platform/data/PlainValueVisitor.h"

#include <unordered_map>
#include <vector>

namespace gatecrash::platform {

// Records the fields of a live component while its Reflect walks them. References to objects listed in
// `internal` are kept as references into the copy; anything else is kept as a handle to the live target.
class FieldRecorder : public PlainValueVisitor<FieldRecorder> {
public:
    using Index = std::unordered_map<const EngineObject*, RefValue>;

    explicit FieldRecorder(const Index& internal) : internal(internal) { outputs.push_back(&result.fields); }

    RecordValue Finish() { return std::move(result); }

    void Enum(std::string_view name, int& value, std::span<const EnumEntry> entries) override {
        Append(name, EnumValue{value, entries});
    }
    void Reference(std::string_view name, RefBase& ref, const RefTarget&) override {
        Append(name, Map(ref.GetObject()));
    }
    void Event(std::string_view name, SceneEventBase& event) override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override { outputs.pop_back(); }
    std::size_t BeginList(std::string_view name, std::size_t currentSize) override;
    void EndList() override { outputs.pop_back(); }

private:
    friend class PlainValueVisitor<FieldRecorder>;
    template <class T> void Plain(std::string_view name, T& value) { Append(name, value); }
    void Append(std::string_view name, FieldValue value) {
        outputs.back()->push_back({std::string(name), std::move(value)});
    }
    RefValue Map(const EngineObject* target) const;

    const Index& internal;
    RecordValue result;
    std::vector<std::vector<FieldNode>*> outputs;
};

} // namespace gatecrash::platform

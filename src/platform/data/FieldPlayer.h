#pragma once

#include "platform/data/FieldNode.h"
#include "platform/data/PlainValueVisitor.h"

#include <span>
#include <vector>

namespace gatecrash::platform {

class Component;
class SceneObject;

// Writes a template's recorded fields into a new instance while its Reflect walks them. References to the
// template's own objects land on the objects created for this instance.
class FieldPlayer : public PlainValueVisitor<FieldPlayer> {
public:
    FieldPlayer(const RecordValue& record, std::span<SceneObject* const> objects,
                std::span<Component* const> components);

    void Enum(std::string_view name, int& value, std::span<const EnumEntry> entries) override;
    void Reference(std::string_view name, RefBase& ref, const RefTarget& target) override;
    void Event(std::string_view name, SceneEventBase& event) override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override { frames.pop_back(); }
    std::size_t BeginList(std::string_view name, std::size_t currentSize) override;
    void EndList() override { frames.pop_back(); }

private:
    friend class PlainValueVisitor<FieldPlayer>;
    struct Frame {
        const std::vector<FieldNode>* nodes; // null: absent, the instance keeps its values
        std::size_t next;
        bool isList;
    };

    // The recorded value of this field, or null when none was recorded.
    const FieldValue* Next(std::string_view name);
    template <class T> void Plain(std::string_view name, T& value) {
        if (const FieldValue* recorded = Next(name))
            if (const T* typed = std::get_if<T>(recorded)) value = *typed;
    }
    EngineObject* Resolve(const RefValue& ref) const;

    std::span<SceneObject* const> objects;
    std::span<Component* const> components;
    std::vector<Frame> frames;
};

} // namespace gatecrash::platform

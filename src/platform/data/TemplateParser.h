#pragma once

#include "platform/core/Component.h"
#include "platform/data/JsonPointer.h"
#include "platform/data/ReferenceResolver.h"
#include "platform/data/Template.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace gatecrash::platform {

// Reads a scene or template document ({ "objects": [...] }) into a Template. The whole document is checked
// before anything is created from it: the first problem throws DataError with its JSON path.
class TemplateParser : private ReferenceResolver {
public:
    static constexpr int MAX_DEPTH = 100;

    static Template Parse(const nlohmann::json& document, std::string source);

private:
    explicit TemplateParser(std::string source) : result(std::move(source)) {}

    void ParseDocument(const nlohmann::json& document);
    void ParseObject(const nlohmann::json& object, int parent, int depth);
    void ParseTransform(const nlohmann::json& object, Template::ObjectRecord& record);
    void ParseComponent(const nlohmann::json& component);
    void ParseChildren(const nlohmann::json& object, int index, int depth);
    void ReadFields(std::size_t component);
    template <class T> void ReadMember(const nlohmann::json& object, const char* key, T& value);

    RefValue Resolve(const nlohmann::json& reference, const RefTarget& target,
                     const std::string& path) override;
    ListenerTarget ResolveListener(const nlohmann::json& reference, const std::string& method,
                                   const std::string& path) override;
    int FindObject(const nlohmann::json& reference, const std::string& path) const;
    // The component named by "component" (and "componentIndex"), or -1 for "Transform".
    int NamedComponent(int object, const nlohmann::json& reference, const std::string& path) const;
    RefValue FirstAccepted(int object, const RefTarget& target, const std::string& path) const;
    RefValue ComponentRef(int object, int component) const;

    struct PendingFields {
        const nlohmann::json* json;
        std::string path;
    };

    Template result;
    JsonPointer pointer;
    std::unordered_map<std::string, int> ids;
    std::vector<std::vector<int>> children;
    std::vector<std::unique_ptr<Component>> prototypes; // one per component record, to walk its fields
    std::vector<PendingFields> pending;
};

} // namespace gatecrash::platform

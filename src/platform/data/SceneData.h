#pragma once

#include "platform/data/Template.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gatecrash::platform {

class Scene;
class SceneObject;

// Scene and template files:
//   { "objects": [ { "id", "name", "tag", "layer", "active", "transform": { "position", "euler", "scale" },
//                    "components": [ { "type": "...", "enabled": true, <fields> } ], "children": [ ... ] } ]
//                    }
// Field values are written as JsonValues describes; enums by name or number; records as objects; lists as
// arrays; references as { "ref": "<id or id/child/path>", "component": "Type", "componentIndex": n } or null;
// scene events as [ { "target": <reference>, "method": "Name", "argument": <constant> | "$event" } ].
// A bad file logs one error naming the file, the JSON path and what was expected, and nothing is created;
// members that no field reads are warned about and ignored.
class SceneData {
public:
    static std::optional<Template> Parse(std::string_view text, const std::string& source);
    static std::optional<Template> FromJson(const nlohmann::json& document, const std::string& source);
    static std::optional<Template> ParseFile(const std::filesystem::path& file);

    // Creates every object of the template at the scene's root, in file order; creation hooks run in that
    // order once all of them exist. Answers the new root objects.
    static std::vector<SceneObject*> Load(const Template& data, Scene& scene);
    static bool LoadFile(const std::filesystem::path& file, Scene& scene);

    // The objects with their children, in the same format.
    static nlohmann::json SaveObjects(std::span<SceneObject* const> roots);
    static nlohmann::json SaveScene(const Scene& scene);
};

} // namespace gatecrash::platform

/*
 * Connects scene files, templates and live scenes. Loading runs from text to JSON to Template, and
 * only a complete Template reaches the instancer, so a parse error leaves the scene unchanged.
 * Saving goes the other way, capturing live objects into a Template and writing that as JSON.
 */
#include "platform/data/SceneData.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/data/CreationBatch.h"
#include "platform/data/DataError.h"
#include "platform/data/JsonFile.h"
#include "platform/data/TemplateCapture.h"
#include "platform/data/TemplateInstancer.h"
#include "platform/data/TemplateParser.h"
#include "platform/data/TemplateWriter.h"

#include <nlohmann/json.hpp>

namespace gatecrash::platform {
using nlohmann::json;

std::optional<Template> SceneData::Parse(std::string_view text, const std::string& source) {
    std::optional<json> document = JsonFile::Parse(text, source);
    if (!document) return std::nullopt;
    return FromJson(*document, source);
}

std::optional<Template> SceneData::FromJson(const json& document, const std::string& source) {
    try {
        return TemplateParser::Parse(document, source);
    } catch (const DataError& e) {
        Log::Error(source + ": " + e.what());
        return std::nullopt;
    }
}

std::optional<Template> SceneData::ParseFile(const std::filesystem::path& file) {
    std::optional<std::string> text = JsonFile::ReadText(file);
    if (!text) return std::nullopt;
    return Parse(*text, file.string());
}

std::vector<SceneObject*> SceneData::Load(const Template& data, Scene& scene) {
    // The batch needs a name so that it lives until Create has returned; an unnamed temporary
    // would end before the first object is made.
    CreationBatch batch(scene);
    return TemplateInstancer::Create(data, scene, nullptr);
}

bool SceneData::LoadFile(const std::filesystem::path& file, Scene& scene) {
    std::optional<Template> data = ParseFile(file);
    if (data) Load(*data, scene);
    // True means that the file parsed, even if it describes no objects.
    return data.has_value();
}

json SceneData::SaveObjects(std::span<SceneObject* const> roots) {
    std::string source = roots.empty() ? std::string("no objects") : roots.front()->GetName();
    return TemplateWriter::Write(TemplateCapture::Capture(roots, std::move(source)));
}

json SceneData::SaveScene(const Scene& scene) {
    std::vector<SceneObject*> roots = scene.RootObjects();
    return SaveObjects(roots);
}

} // namespace gatecrash::platform

/*
 * Lists the content files, parses them and reports tags, asset references and gate ranks that do
 * not hold up. Run fills the tag set first, then parses with the log silenced, and only then
 * checks, so every tag is judged against the finished set. Within a file the object tags come
 * first, then the components one by one. Problems go through the report callback as a file name
 * plus a JSON path built up on the way down, and checking carries on after each one.
 */
#include "app/ContentChecks.h"

#include "app/FieldLookup.h"
#include "app/GateRankCheck.h"
#include "platform/assets/ContentRoot.h"
#include "platform/core/Log.h"
#include "platform/data/JsonFile.h"
#include "platform/data/NearestName.h"
#include "platform/data/SceneData.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace gatecrash {

namespace fs = std::filesystem;
using platform::FieldNode;
using platform::Template;

namespace {

// The tags the code compares (and the platform's empty tag) are known without being listed.
constexpr const char* CODE_TAGS[] = {"Untagged", "Player",     "EndCollider", "DeathCollider",
                                     "EnemyObs", "GiantEnemy", "EndChunk",    "MainCamera"};

// Fields that name the tag of the objects a component reacts to; "NULL" there means any object or none.
constexpr std::pair<std::string_view, std::string_view> TAG_FIELDS[] = {{"Player", "killTag"},
                                                                        {"CollideAction", "targetTag"}};
constexpr std::string_view NO_TAG = "NULL";

// The scenes of the build list, then every template, bundle by bundle: the files the loader reads, relative
// to the content folder. Faults of the build list itself are the loader's to report.
std::vector<std::string> ContentFiles(const fs::path& root) {
    std::vector<std::string> files;
    std::optional<nlohmann::json> build = platform::JsonFile::Read(root / "build.json");
    // The default iterator only stands in when there is no object to search; the test below asks
    // for an object again before comparing, because iterators of different containers may not be
    // compared.
    const auto scenes = build && build->is_object() ? build->find("scenes") : nlohmann::json::iterator{};
    if (build && build->is_object() && scenes != build->end() && scenes->is_array())
        for (const auto& name : *scenes)
            if (name.is_string() && platform::ContentRoot::IsSingleName(name.get<std::string>()))
                files.push_back("scenes/" + name.get<std::string>() + ".json");
    std::vector<std::string> templates;
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception, so a stray file beside the bundle folders is passed over.
    std::error_code error;
    for (const auto& bundle : fs::directory_iterator(root / "bundles", error))
        for (const auto& entry : fs::directory_iterator(bundle.path(), error))
            if (entry.path().extension() == ".json")
                templates.push_back(fs::relative(entry.path(), root).generic_string());
    // Directory order is unspecified, so the templates are sorted to keep reports in the same
    // order on every run. The scenes keep the order of the build list.
    std::sort(templates.begin(), templates.end());
    files.insert(files.end(), templates.begin(), templates.end());
    return files;
}

} // namespace

ContentChecks::ContentChecks(fs::path contentRoot, Report report)
    : root(std::move(contentRoot)), report(std::move(report)),
      tags(std::begin(CODE_TAGS), std::end(CODE_TAGS)) {}

std::string ContentChecks::Relative(const fs::path& contentRoot, std::string_view text) {
    // Joining an empty name adds the trailing separator, so the cut takes the slash too: with the
    // folder "content", "content/scenes/a.json" becomes "scenes/a.json".
    const std::string prefix = (contentRoot / "").string();
    std::string result(text);
    for (std::size_t at = result.find(prefix); at != std::string::npos; at = result.find(prefix, at))
        result.erase(at, prefix.size());
    return result;
}

void ContentChecks::Run() {
    LoadTags();
    // The loader has already reported what makes a file fail to load; the second reading stays quiet.
    auto previous = platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
    // Listing the files reads build.json, so it too happens while the log is silenced.
    const std::vector<std::string> files = ContentFiles(root);
    std::vector<std::pair<std::string, Template>> loaded;
    for (const std::string& file : files)
        if (std::optional<Template> data = platform::SceneData::ParseFile(root / file))
            loaded.emplace_back(file, std::move(*data));
    // The sink goes back before the checks start, so that whatever is logged from here on is heard
    // again.
    platform::Log::SetSink(previous);
    for (const auto& [file, data] : loaded)
        CheckFile(file, data);
}

// Adds the listed tags to those the constructor took from CODE_TAGS. Without a tags.json only the
// code's tags are known, which is not a problem in itself.
void ContentChecks::LoadTags() {
    if (!fs::exists(root / TAGS_FILE)) return;
    std::optional<nlohmann::json> document = platform::JsonFile::Read(root / TAGS_FILE);
    if (!document) return;
    const auto list = document->find("tags");
    // On a value that is not an object, find returns end(), so a document that is, say, a bare
    // array ends up in this report as well.
    if (!document->is_object() || list == document->end() || !list->is_array()) {
        report(TAGS_FILE, "/tags: expected the list of tag names a scene may use");
        return;
    }
    // A bad entry does not stop the reading: ["Boss", 7] adds "Boss" and reports "/tags/1:
    // expected a tag name, got 7".
    for (std::size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].is_string())
            tags.insert((*list)[i].get<std::string>());
        else
            report(TAGS_FILE,
                   "/tags/" + std::to_string(i) + ": expected a tag name, got " + (*list)[i].dump());
    }
}

void ContentChecks::CheckFile(const std::string& file, const Template& data) {
    const TemplateView view(data);
    CheckTags(view, file);
    CheckComponents(view, file);
}

void ContentChecks::CheckTags(const TemplateView& view, const std::string& file) {
    for (std::size_t i = 0; i < view.Data().Objects().size(); ++i)
        CheckTag(view.Data().Objects()[i].tag, view.ObjectPath(i) + "/tag", file);
}

void ContentChecks::CheckTagFields(const Template::ComponentRecord& component, const std::string& path,
                                   const std::string& file) {
    for (const auto& [type, field] : TAG_FIELDS) {
        if (component.type->name != type) continue;
        // A field that is absent or not a string comes back as null and is skipped.
        const auto* tag = FieldLookup::As<std::string>(FieldLookup::Find(component.fields.fields, field));
        if (tag && *tag != NO_TAG) CheckTag(*tag, path + "/" + std::string(field), file);
    }
}

// The match is exact, so "player" is reported although "Player" is known. The suggestion draws on
// the code's tags and the listed ones alike.
void ContentChecks::CheckTag(const std::string& tag, const std::string& at, const std::string& file) {
    if (tags.contains(tag)) return;
    report(file, at + ": unknown tag '" + tag + "', not in " + TAGS_FILE +
                     platform::DidYouMean(tag, {tags.begin(), tags.end()}));
}

void ContentChecks::CheckComponents(const TemplateView& view, const std::string& file) {
    for (std::size_t i = 0; i < view.Data().Components().size(); ++i) {
        const Template::ComponentRecord& component = view.Data().Components()[i];
        const std::string path = view.ComponentPath(i);
        // The road's own check follows a ChunkManager's references, as far as its way of building goes.
        if (component.type->name != "ChunkManager") CheckAssets(component.fields.fields, path, file);
        // Outside the condition above, so a ChunkManager's tag fields are looked at like those of
        // other components.
        CheckTagFields(component, path, file);
        if (component.type->name == "GatesManager")
            GateRankCheck::Run(component.fields.fields, path,
                               [&](const std::string& text) { report(file, text); });
    }
}

// Follows records and lists to any depth, extending the path at each level. A node without a name
// is addressed by its index: the "prefab" field of the third unnamed record in a list "items" is
// reported at path + "/items/2/prefab".
void ContentChecks::CheckAssets(const std::vector<FieldNode>& fields, const std::string& path,
                                const std::string& file) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldNode& node = fields[i];
        const std::string at = path + "/" + (node.name.empty() ? std::to_string(i) : node.name);
        if (const auto* asset = std::get_if<platform::AssetReference>(&node.value))
            CheckAsset(*asset, at, file);
        if (const auto* record = std::get_if<platform::RecordValue>(&node.value))
            CheckAssets(record->fields, at, file);
        if (const auto* list = std::get_if<platform::ListValue>(&node.value))
            CheckAssets(list->items, at, file);
    }
}

void ContentChecks::CheckAsset(const platform::AssetReference& asset, const std::string& at,
                               const std::string& file) {
    if (asset.IsEmpty()) return;
    // Both names must be single names before they are used to look on disk. Otherwise the
    // reference is reported as missing, with no candidates for a suggestion.
    const bool names =
        platform::ContentRoot::IsSingleName(asset.bundle) && platform::ContentRoot::IsSingleName(asset.asset);
    const std::string target = "bundles/" + asset.bundle + "/" + asset.asset + ".json";
    if (names && fs::is_regular_file(root / target)) return;
    std::vector<std::string> known; // the bundle's templates, for the nearest name
    std::error_code error;
    if (names)
        for (const auto& entry : fs::directory_iterator(root / "bundles" / asset.bundle, error))
            if (entry.path().extension() == ".json") known.push_back(entry.path().stem().string());
    // Sorted because directory order may differ between machines, and the choice among equally
    // near names should not depend on it.
    std::sort(known.begin(), known.end());
    report(file, at + ": missing template " + target + platform::DidYouMean(asset.asset, known));
}

} // namespace gatecrash

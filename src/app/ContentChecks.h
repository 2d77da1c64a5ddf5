#pragma once

#include "app/ProblemSink.h"
#include "app/TemplateView.h"

#include "platform/data/Template.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace gatecrash {

// The checks `gatecrash validate` makes of every scene and template beyond what loading them checks: each
// object's tag, and each tag a Player kills by or a CollideAction reacts to, is one the code compares or one
// listed in tags.json; each asset reference names a template that exists; and each GatesManager can hand a
// kind to every gate rank its orders name. Problems name the file relative to the content folder and the JSON
// path; files that do not load are left to the loader's errors.
class ContentChecks {
public:
    using Report = ProblemSink;

    static constexpr const char* TAGS_FILE = "tags.json";

    ContentChecks(std::filesystem::path contentRoot, Report report);
    void Run();

    // `text` with every mention of the content folder cut, so that paths read relative to it.
    static std::string Relative(const std::filesystem::path& contentRoot, std::string_view text);

private:
    void LoadTags();
    void CheckFile(const std::string& file, const platform::Template& data);
    void CheckTags(const TemplateView& view, const std::string& file);
    void CheckTagFields(const platform::Template::ComponentRecord& component, const std::string& path,
                        const std::string& file);
    void CheckTag(const std::string& tag, const std::string& at, const std::string& file);
    void CheckComponents(const TemplateView& view, const std::string& file);
    void CheckAssets(const std::vector<platform::FieldNode>& fields, const std::string& path,
                     const std::string& file);
    void CheckAsset(const platform::AssetReference& asset, const std::string& at, const std::string& file);

    std::filesystem::path root;
    Report report;
    std::set<std::string, std::less<>> tags;
};

} // namespace gatecrash

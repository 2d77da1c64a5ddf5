#pragma once

#include "support/EngineFixture.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace gatecrash::platform {
class AssetBundles;
class SceneManager;
} // namespace gatecrash::platform

namespace gatecrash::testing {

// An engine with its own content folder (scenes/, bundles/, resources/, build.json) in a temporary folder,
// which is also the content root for the test's duration.
class DataFixture : public EngineFixture {
protected:
    // The content folder starts as a copy of `initialContent` when one is given.
    explicit DataFixture(const std::filesystem::path& initialContent = {});
    ~DataFixture() override;

    const std::filesystem::path& ContentPath() const { return content.Path(); }
    void WriteContent(const std::filesystem::path& relative, const std::string& text);
    // Copies a folder's contents (e.g. a fixture content tree) into the content folder.
    void CopyContent(const std::filesystem::path& from);

    platform::SceneManager& InstallScenes();
    platform::AssetBundles& InstallBundles();
    // Parses scene text and creates its objects; answers the new roots (none when the text is bad).
    std::vector<platform::SceneObject*> LoadSceneText(const std::string& text,
                                                      const std::string& source = "test.json");

private:
    TempFolder content{"gatecrash-content"};
};

} // namespace gatecrash::testing

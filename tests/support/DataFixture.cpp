/*
 * Gives a test a content folder on disk and the ways to fill it and load from it. Files arrive by
 * copying a tree or writing text; the scene and bundle systems are then installed on the test's
 * engine over that same folder, which stays the static content root until the fixture ends. Scene
 * text can also be loaded straight into the scene, without a file.
 */
#include "support/DataFixture.h"

#include "platform/assets/AssetBundles.h"
#include "platform/assets/ContentRoot.h"
#include "platform/data/SceneData.h"
#include "platform/scene/SceneManager.h"

#include <fstream>

namespace gatecrash::testing {

DataFixture::DataFixture(const std::filesystem::path& initialContent) {
    platform::ContentRoot::Set(content.Path());
    if (!initialContent.empty()) CopyContent(initialContent);
}

DataFixture::~DataFixture() {
    // Runs before the folder member is destroyed, so the root does not go on naming a finished
    // test's folder.
    platform::ContentRoot::Set({});
}

void DataFixture::WriteContent(const std::filesystem::path& relative, const std::string& text) {
    std::filesystem::path file = content / relative;
    // An ofstream does not create directories, so a path such as scenes/a.json needs its parent
    // made first.
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete on return.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

void DataFixture::CopyContent(const std::filesystem::path& from) {
    std::filesystem::copy(from, content.Path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
}

platform::SceneManager& DataFixture::InstallScenes() {
    return platform::SceneManager::Install(Engine(), content.Path());
}

platform::AssetBundles& DataFixture::InstallBundles() {
    return platform::AssetBundles::Install(Engine(), content.Path());
}

std::vector<platform::SceneObject*> DataFixture::LoadSceneText(const std::string& text,
                                                               const std::string& source) {
    std::optional<platform::Template> data = platform::SceneData::Parse(text, source);
    return data ? platform::SceneData::Load(*data, Scene()) : std::vector<platform::SceneObject*>();
}

} // namespace gatecrash::testing

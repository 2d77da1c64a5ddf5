/*
 * Writes scenes and their build list into a temporary content folder, then steps the engine until
 * a wanted scene is active. UseScenes puts all files in place before it installs the bundle and
 * scene modules over that folder.
 */
#include "support/SceneContentFixture.h"

#include "platform/assets/AssetBundles.h"
#include "platform/scene/SceneManager.h"

#include <fstream>

namespace gatecrash::testing {

SceneContentFixture::SceneFile SceneContentFixture::Marker(const std::string& name) {
    return {name, R"({ "objects": [ { "id": "marker", "name": ")" + name + R"(" } ] })"};
}

void SceneContentFixture::UseScenes(const std::vector<SceneFile>& scenes) {
    std::filesystem::create_directories(content / "scenes");
    std::filesystem::create_directories(content / "bundles");
    std::string list;
    for (const SceneFile& scene : scenes) {
        std::ofstream(content / "scenes" / (scene.name + ".json")) << scene.json;
        // Only the first name goes without a comma, so scenes A and B give "A", "B" in the order
        // passed in.
        list += (list.empty() ? "\"" : ", \"") + scene.name + "\"";
    }
    std::ofstream(content / "build.json") << "{ \"scenes\": [" << list << "] }";
    platform::AssetBundles::Install(Engine(), content.Path());
    platform::SceneManager::Install(Engine(), content.Path());
}

int SceneContentFixture::ActiveIndex() {
    return platform::SceneManager::Get().ActiveSceneBuildIndex();
}

bool SceneContentFixture::StepUntilActive(int index, int frames) {
    // The index is checked before each step, so an already active scene costs no frame; the final
    // check covers the last step.
    for (int i = 0; i < frames && ActiveIndex() != index; ++i)
        Step();
    return ActiveIndex() == index;
}

} // namespace gatecrash::testing

#pragma once

#include "platform/core/Event.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gatecrash::platform {

class AsyncOperation;
class Engine;
class Template;

// Scenes by build index: the build list is <content>/build.json ({ "scenes": ["Bootstrap", "Game"] }), each
// scene <content>/scenes/<name>.json. A load is carried out at the end of a frame: the scene file is read and
// checked first, then every object not marked to survive is destroyed and the new scene is created. A scene
// file that cannot be read or is bad is reported and the current scene stays as it is.
class SceneManager {
public:
    SceneManager(Engine& engine, std::filesystem::path contentRoot);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager& Install(Engine& engine, std::filesystem::path contentRoot);
    static SceneManager& Get();

    // -1 and "" before the first load.
    int ActiveSceneBuildIndex() const { return activeIndex; }
    const std::string& ActiveSceneName() const;
    int SceneCountInBuildSettings() const { return static_cast<int>(scenes.size()); }
    const std::vector<std::string>& SceneNames() const { return scenes; }

    // At the end of this frame. An index outside the build list logs an error and does nothing. A later
    // request in the same frame replaces an earlier one; requests made while a scene is being created wait a
    // frame.
    void LoadScene(int buildIndex);
    // Read this frame, created at the end of the next one; the operation is done after that (and also, not
    // succeeded, when the index is bad, the file is bad or another request replaced it).
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    // Raised with the build index once a scene's objects exist (after their creation hooks ran).
    Event<int> sceneLoaded;

private:
    struct Request {
        int index = -1;
        std::shared_ptr<AsyncOperation> operation; // null for a synchronous load
        std::shared_ptr<const Template> staged;    // an asynchronous load's scene, read a frame early
    };

    bool IsValidIndex(int buildIndex) const;
    void Queue(Request request);
    void RunSceneLoad();
    std::shared_ptr<const Template> Stage(int buildIndex) const;
    void Activate(int buildIndex, const Template& scene);

    Engine& engine;
    std::filesystem::path root;
    std::vector<std::string> scenes;
    std::optional<Request> pending;
    std::uint64_t hook = 0;
    int activeIndex = -1;
};

} // namespace gatecrash::platform

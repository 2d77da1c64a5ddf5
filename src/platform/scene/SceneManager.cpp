/*
 * Loads scenes by build index through a single pending request that a frame hook carries out.
 * LoadScene and LoadSceneAsync only check the index and queue; RunSceneLoad later reads the file
 * through Stage and swaps the scene through Activate. A synchronous request does both in one run
 * of the hook, an asynchronous one reads in the first run and creates in the next. The current
 * scene is not touched until the new one has been parsed.
 */
#include "platform/scene/SceneManager.h"

#include "platform/assets/AsyncOperation.h"
#include "platform/assets/ContentRoot.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/JsonFile.h"
#include "platform/data/SceneData.h"

#include <nlohmann/json.hpp>

namespace gatecrash::platform {

namespace {

// Read a frame before it is created, an asynchronous load shows this much progress until then.
constexpr float STAGED_PROGRESS = 0.9f;

// All or nothing: one entry that is not a string, as in ["A", 3], empties the whole list, since
// dropping just that entry would shift the build indices after it. With an empty list every index
// is refused.
std::vector<std::string> ReadBuildList(const std::filesystem::path& file) {
    std::optional<nlohmann::json> document = JsonFile::Read(file);
    if (!document) return {};
    auto scenes = document->is_object() ? document->find("scenes") : document->end();
    bool ok = document->is_object() && scenes != document->end() && scenes->is_array();
    std::vector<std::string> names;
    for (std::size_t i = 0; ok && i < scenes->size(); ++i) {
        ok = (*scenes)[i].is_string();
        if (ok) names.push_back((*scenes)[i].get<std::string>());
    }
    if (!ok) {
        Log::Error(file.string() + ": expected { \"scenes\": [\"<scene name>\", ...] }");
        return {};
    }
    return names;
}

} // namespace

SceneManager::SceneManager(Engine& engine, std::filesystem::path contentRoot)
    : engine(engine), root(std::move(contentRoot)), scenes(ReadBuildList(root / "build.json")) {
    // The hook captures this, so the destructor must remove it before the object goes away.
    hook = engine.AddHook(FramePhase::SceneLoad, [this] { RunSceneLoad(); });
}

SceneManager::~SceneManager() {
    engine.RemoveHook(hook);
}

SceneManager& SceneManager::Install(Engine& engine, std::filesystem::path contentRoot) {
    return engine.AddService(std::make_unique<SceneManager>(engine, std::move(contentRoot)));
}

SceneManager& SceneManager::Get() {
    return Engine::Current().Service<SceneManager>();
}

const std::string& SceneManager::ActiveSceneName() const {
    // Static so that the returned reference stays valid when no scene is active.
    static const std::string none;
    return activeIndex < 0 ? none : scenes[static_cast<std::size_t>(activeIndex)];
}

bool SceneManager::IsValidIndex(int buildIndex) const {
    if (buildIndex >= 0 && buildIndex < SceneCountInBuildSettings()) return true;
    Log::Error("Cannot load scene " + std::to_string(buildIndex) + ": the build list has " +
               std::to_string(SceneCountInBuildSettings()) + " scenes");
    return false;
}

void SceneManager::LoadScene(int buildIndex) {
    if (IsValidIndex(buildIndex)) Queue({buildIndex, nullptr, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto operation = std::make_shared<AsyncOperation>();
    if (IsValidIndex(buildIndex))
        Queue({buildIndex, operation, nullptr});
    else
        operation->Finish(false);
    return operation;
}

void SceneManager::Queue(Request request) {
    // Only an asynchronous request has someone waiting, so it alone is warned about and finished
    // as failed; a synchronous one is replaced silently. Both indices were checked before queuing,
    // so the name lookups stay in range.
    if (pending && pending->operation) {
        Log::Warning("Loading scene '" + scenes[static_cast<std::size_t>(pending->index)] +
                     "' was replaced by '" + scenes[static_cast<std::size_t>(request.index)] + "'");
        pending->operation->Finish(false);
    }
    pending = std::move(request);
}

void SceneManager::RunSceneLoad() {
    if (!pending) return;
    // First run for an asynchronous load: the request stays pending with its parsed scene, and the
    // next run skips this block and creates it. If another request replaces it in between, the
    // parsed scene is dropped with it.
    if (pending->operation && !pending->staged) {
        pending->staged = Stage(pending->index);
        if (pending->staged) {
            pending->operation->SetProgress(STAGED_PROGRESS);
        } else {
            pending->operation->Finish(false);
            pending.reset();
        }
        return;
    }
    // Taken out first: a load asked for while this scene is being created waits for the next frame.
    Request request = std::move(*pending);
    // Moving from the optional leaves it engaged, so without the reset the same request would run
    // again next frame.
    pending.reset();
    std::shared_ptr<const Template> scene = request.staged ? request.staged : Stage(request.index);
    if (scene) Activate(request.index, *scene);
    // Finished last, so the sceneLoaded handlers have already run when the operation reports its
    // result.
    if (request.operation) request.operation->Finish(scene != nullptr);
}

std::shared_ptr<const Template> SceneManager::Stage(int buildIndex) const {
    const std::string& name = scenes[static_cast<std::size_t>(buildIndex)];
    std::optional<Template> scene;
    const std::filesystem::path file = root / "scenes" / (name + ".json");
    // The name becomes part of a path, so it must be a single name and the file must lie inside
    // the content root before it is opened. Each failure leaves the optional empty and ends in the
    // shared error below.
    if (ContentRoot::IsSingleName(name)) {
        if (ContentRoot::CheckInside(root, file)) scene = SceneData::ParseFile(file);
    } else
        Log::Error("Scene name '" + name + "' in the build list is not a single name");
    if (!scene) {
        Log::Error("Scene '" + name + "' was not loaded; the current scene stays");
        return nullptr;
    }
    return std::make_shared<const Template>(std::move(*scene));
}

void SceneManager::Activate(int buildIndex, const Template& scene) {
    // Order matters: the old objects go before the new ones are created, or the new ones would be
    // destroyed too. The index is set before the load, so code running during creation already
    // sees the new scene as active.
    engine.GetScene().DestroyAllExceptSurvivors();
    activeIndex = buildIndex;
    engine.MarkLevelLoaded();
    SceneData::Load(scene, engine.GetScene());
    sceneLoaded.Invoke(buildIndex);
}

} // namespace gatecrash::platform

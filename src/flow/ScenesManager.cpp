/*
 * Goes on to the next scene in the build order as soon as the asset bundles are ready: at once if
 * they already are, otherwise through the Initialize routine, which checks the operation once a
 * frame. The first copy stays registered in `instance`.
 */
#include "flow/ScenesManager.h"

#include "platform/assets/AssetBundles.h"
#include "platform/assets/AsyncOperation.h"
#include "platform/core/Core.h"
#include "platform/scene/SceneManager.h"

namespace gatecrash {

platform::Ref<ScenesManager> ScenesManager::instance;

namespace {
const auto registration = platform::ComponentRegistration<ScenesManager>("ScenesManager");
} // namespace

void ScenesManager::OnCreate() {
    GetSceneObject().MarkSurvivesLoad();
    // A later copy returns before it starts any load, so the scene does not advance twice.
    if (instance && instance.Get() != this) {
        platform::Destroy(GetSceneObject());
        return;
    }
    instance = this;
    if (platform::AssetBundles::Get().IsInitialized())
        platform::SceneManager::Get().LoadScene(NextSceneIndex());
    else
        StartRoutine(Initialize());
}

platform::Routine ScenesManager::Initialize() {
    // The shared pointer lives in the coroutine's frame and keeps the operation alive across the
    // waits.
    const std::shared_ptr<platform::AsyncOperation> operation =
        platform::AssetBundles::Get().Initialize(true);
    // A plain frame loop: a condition wait capturing the shared operation trips a GCC 12 coroutine bug.
    while (!operation->IsDone())
        co_await platform::NextFrame{};
    platform::SceneManager::Get().LoadScene(NextSceneIndex());
}

platform::Routine ScenesManager::LoadMainScene() {
    const std::shared_ptr<platform::AsyncOperation> operation =
        platform::SceneManager::Get().LoadSceneAsync(NextSceneIndex());
    while (!operation->IsDone())
        co_await platform::NextFrame{};
}

int ScenesManager::NextSceneIndex() {
    // Counted from the scene active at the moment of the call: index 0 gives 1.
    return platform::SceneManager::Get().ActiveSceneBuildIndex() + 1;
}

} // namespace gatecrash

/*
 * Gives runners a global way to the train's engine and turns the train's result into a level win
 * or loss. The instance is published in OnCreate, so inst() is null before that.
 */
#include "player/PlayersManager.h"

#include "flow/LevelManager.h"
#include "platform/core/Core.h"
#include "player/PlayerEngine.h"

namespace gatecrash {

platform::Ref<PlayersManager> PlayersManager::instance;

namespace {
const auto registration = platform::ComponentRegistration<PlayersManager>("PlayersManager")
                              .Method("OnGameFinished", &PlayersManager::OnGameFinished);
} // namespace

void PlayersManager::OnCreate() {
    instance = this;
    // The engine must sit in the root's first child slot; otherwise playerEngine stays unset.
    if (platform::Transform* first = GetTransform().ChildOrNull(0))
        playerEngine = first->GetComponent<PlayerEngine>();
}

void PlayersManager::OnGameFinished(bool isCompeleted) {
    auto* level = LevelManager::inst();
    if (!level) {
        platform::Log::Warning("PlayersManager: no level manager to report the result to");
        return;
    }
    if (isCompeleted)
        level->OnLevelFinished();
    else
        level->OnLevelFailed();
}

} // namespace gatecrash

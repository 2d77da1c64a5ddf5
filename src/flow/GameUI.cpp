/*
 * Forwards the GameManager's start event to a scene event that Reflect exposes to scene data.
 * OnStart attaches the forwarding handler, which does nothing once this component is gone.
 */
#include "flow/GameUI.h"

#include "flow/GameManager.h"
#include "platform/core/Core.h"

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<GameUI>("GameUI");
} // namespace

void GameUI::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "OnGameStartEvent", OnGameStartEvent);
}

void GameUI::OnStart() {
    GameManager* game = GameManager::inst();
    if (!game) return platform::Log::Warning("GameUI: no GameManager; its start event will not be raised");
    const platform::Ref<GameUI> self(this);
    game->OnGameStartEvent += [self] {
        if (self) self->OnGameStartEvent.Invoke();
    };
}

} // namespace gatecrash

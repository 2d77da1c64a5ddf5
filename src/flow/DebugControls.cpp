/*
 * Starts the game on a pointer press and offers win, lose and reload shortcuts on W, E and R. The
 * same actions are registered as named methods, so they can be invoked without the keys. Each
 * looks up its manager when called and logs a warning if there is none.
 */
#include "flow/DebugControls.h"

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"

namespace gatecrash {

using platform::Input;
using platform::KeyCode;

namespace {
const auto registration = platform::ComponentRegistration<DebugControls>("DebugControls")
                              .Method("StartGame", &DebugControls::StartGame)
                              .Method("Win", &DebugControls::Win)
                              .Method("Lose", &DebugControls::Lose)
                              .Method("Reload", &DebugControls::Reload);

void Missing(const char* what) {
    platform::Log::Warning(std::string("DebugControls: no ") + what + " in the scene");
}
} // namespace

// Static, so one switch covers every instance; it gates only the keys, not the pointer press or
// the registered methods.
bool DebugControls::keysEnabled = false;

void DebugControls::OnUpdate() {
    if (Input::GetPointerDown()) StartGame();
    if (!keysEnabled) return;
    if (Input::GetKeyDown(KeyCode::W)) Win();
    if (Input::GetKeyDown(KeyCode::E)) Lose();
    if (Input::GetKeyDown(KeyCode::R)) Reload();
}

void DebugControls::StartGame() {
    GameManager* game = GameManager::inst();
    if (!game) return Missing("GameManager");
    // Presses during play are ignored, so the start event isn't raised again mid-game.
    if (!game->isPlaying) game->OnGameStartEvent.Invoke();
}

void DebugControls::Win() {
    if (LevelManager* level = LevelManager::inst()) return level->OnLevelFinished();
    Missing("LevelManager");
}

void DebugControls::Lose() {
    if (LevelManager* level = LevelManager::inst()) return level->OnLevelFailed();
    Missing("LevelManager");
}

void DebugControls::Reload() {
    if (GameManager* game = GameManager::inst()) return game->ReloadGame();
    Missing("GameManager");
}

} // namespace gatecrash

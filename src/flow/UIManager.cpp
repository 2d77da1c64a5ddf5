/*
 * Shows one canvas at a time by switching objects on and off: OnStart leaves the playing canvas,
 * and the finish event replaces it with the win or the lose canvas. A reload is passed on to the
 * GameManager, and each canvas may be missing, in which case its step is skipped.
 */
#include "flow/UIManager.h"

#include "flow/GameManager.h"
#include "flow/PlayingMenu.h"
#include "platform/core/Core.h"
#include "toolkit/MyTools.h"

namespace gatecrash {

platform::Ref<UIManager> UIManager::instance;

namespace {
const auto registration = platform::ComponentRegistration<UIManager>("UIManager")
                              .Method("ReloadGame", &UIManager::ReloadGame)
                              .Method("SetCustomWinCanvas", &UIManager::SetCustomWinCanvas)
                              .Method("SetCustomLoseCanvas", &UIManager::SetCustomLoseCanvas)
                              .Method("ActiveToggle", &UIManager::ActiveToggle);
} // namespace

void UIManager::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "playingCanvas", playingCanvas);
    Field(v, "winCanvas", winCanvas);
    Field(v, "loseCanvas", loseCanvas);
}

void UIManager::OnCreate() {
    instance = this;
    // The menu is looked up on the canvas object itself; without a canvas the code leaves
    // `playingMenu` as it was.
    if (platform::SceneObject* canvas = playingCanvas.Get())
        playingMenu = canvas->GetComponent<PlayingMenu>();
}

void UIManager::OnStart() {
    if (GameManager* game = GameManager::inst()) {
        // The handler is not removed again, so it holds a Ref and tests it before use instead of
        // capturing `this`.
        const platform::Ref<UIManager> self(this);
        game->OnGameFinishedEvent += [self](bool isWin) {
            if (self) self->OnGameFinished(isWin);
        };
    }
    if (playingCanvas) playingCanvas->SetActive(true);
    // Hides just the canvases set by now; one given later through a setter has to be inactive
    // already.
    if (winCanvas) winCanvas->SetActive(false);
    if (loseCanvas) loseCanvas->SetActive(false);
}

void UIManager::OnGameFinished(bool isWin) {
    if (playingCanvas) playingCanvas->SetActive(false);
    // The canvas is chosen when the game finishes, so one set before that moment is the one shown.
    if (const auto& shown = isWin ? winCanvas : loseCanvas) shown->SetActive(true);
}

void UIManager::ReloadGame() {
    if (GameManager* game = GameManager::inst()) return game->ReloadGame();
    platform::Log::Warning("UIManager: no GameManager; reload skipped");
}

void UIManager::ActiveToggle(platform::SceneObject* target) {
    MyTools::SceneObjectActiveToggle(target);
}

} // namespace gatecrash

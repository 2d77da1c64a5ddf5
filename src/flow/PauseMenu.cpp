/*
 * Freezes and restores game time while switching between the pause menu, the settings panel and
 * the pause button. `paused` decides which calls take effect: Pause needs it false, while Resume
 * and the settings calls need it true. Changes of screen go through Show, which sets the three
 * objects together.
 */
#include "flow/PauseMenu.h"

#include "flow/GameManager.h"
#include "platform/core/Core.h"
#include "platform/device/AppFocus.h"
#include "platform/input/Input.h"

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<PauseMenu>("PauseMenu")
                              .Method("Pause", &PauseMenu::Pause)
                              .Method("Resume", &PauseMenu::Resume)
                              .Method("Restart", &PauseMenu::Restart)
                              .Method("OpenSettings", &PauseMenu::OpenSettings)
                              .Method("CloseSettings", &PauseMenu::CloseSettings);
} // namespace

void PauseMenu::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "menu", menu);
    Field(v, "settingsPanel", settingsPanel);
    Field(v, "pauseButton", pauseButton);
}

void PauseMenu::OnStart() {
    Show(false, false);
    const platform::Ref<PauseMenu> self(this);
    // The focus event is reached through a static accessor, not through the scene's manager, so
    // its token is kept and OnDestroy removes the handler.
    focusToken = platform::AppFocus::OnChanged() += [self](bool focused) {
        if (self && !focused) self->Pause();
    };
    // The manager dies with the scene, as this component does.
    if (GameManager* game = GameManager::inst()) {
        game->OnGameStartEvent += [self] {
            if (self) self->Show(false, false);
        };
        game->OnGameFinishedEvent += [self](bool) {
            if (self) self->Show(false, false);
        };
    }
}

void PauseMenu::OnDestroy() {
    platform::AppFocus::OnChanged() -= focusToken;
    // A reload from the pause menu must not leave the next level frozen.
    if (paused) platform::Time::SetTimeScale(timeScaleBefore);
}

void PauseMenu::OnUpdate() {
    if (!platform::Input::GetKeyDown(platform::KeyCode::Escape)) return;
    if (paused)
        Back();
    else
        Pause();
}

bool PauseMenu::Playing() {
    const GameManager* game = GameManager::inst();
    return game && game->isPlaying && !game->isPlayerFinish;
}

void PauseMenu::Pause() {
    // The `paused` test also protects timeScaleBefore: losing focus while already paused would
    // otherwise store 0, and Resume would then leave the game frozen.
    if (paused || !Playing()) return;
    paused = true;
    timeScaleBefore = platform::Time::TimeScale();
    platform::Time::SetTimeScale(0);
    Show(true, false);
}

void PauseMenu::Resume() {
    if (!paused) return;
    paused = false;
    platform::Time::SetTimeScale(timeScaleBefore);
    Show(false, false);
}

void PauseMenu::Restart() {
    // Resuming first brings the time scale back and clears `paused`, so OnDestroy has nothing left
    // to restore; when not paused it does nothing.
    Resume();
    if (GameManager* game = GameManager::inst()) return game->ReloadGame();
    platform::Log::Warning("PauseMenu: no GameManager; restart skipped");
}

void PauseMenu::OpenSettings() {
    if (paused) Show(false, true);
}

void PauseMenu::CloseSettings() {
    if (paused) Show(true, false);
}

void PauseMenu::Back() {
    // Goes back one screen at a time, judged by the settings panel's own active flag.
    if (settingsPanel && settingsPanel->ActiveSelf())
        CloseSettings();
    else
        Resume();
}

void PauseMenu::Show(bool pausedMenu, bool settings) {
    if (menu) menu->SetActive(pausedMenu);
    if (settingsPanel) settingsPanel->SetActive(settings);
    // Show(false, false) brings the button back only while Playing() holds, so the same call
    // serves for resuming, before the start and after the finish.
    if (pauseButton) pauseButton->SetActive(!pausedMenu && !settings && Playing());
}

} // namespace gatecrash

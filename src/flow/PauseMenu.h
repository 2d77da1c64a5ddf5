#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gatecrash {

// Pauses a level in play from the pause button, the back key (Escape) or a loss of focus: game time stops
// (time scale 0, so no physics step, tween or timed wait advances), the pause menu shows resume, restart and
// settings, and the pause button hides. Resume gives back the time scale the level had; restart reloads the
// same level, which commits nothing (only a win or a run of losses does). Before game start and on the
// outcome screens there is nothing to pause: the pause button shows only while the level is played. Escape on
// the settings screen goes back to the pause menu; on the pause menu it resumes.
class PauseMenu : public platform::Component {
public:
    platform::Ref<platform::SceneObject> menu;
    platform::Ref<platform::SceneObject> settingsPanel;
    platform::Ref<platform::SceneObject> pauseButton;

    bool IsPaused() const { return paused; }
    void Pause();
    void Resume();
    void Restart();
    void OpenSettings();
    void CloseSettings();

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void Reflect(platform::FieldVisitor& v) override;

private:
    static bool Playing();
    void Show(bool pausedMenu, bool settings);
    void Back();

    bool paused = false;
    float timeScaleBefore = 1;
    platform::Event<bool>::Token focusToken = 0;
};

} // namespace gatecrash

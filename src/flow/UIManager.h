#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gatecrash {

class PlayingMenu;

// Switches the game scene's screens: the playing canvas until the game finishes, then the win or the lose
// canvas, whose controls reload the scene for the next attempt.
class UIManager : public platform::Component {
public:
    static UIManager* inst() { return instance.Get(); }

    platform::Ref<platform::SceneObject> playingCanvas;
    platform::Ref<platform::SceneObject> winCanvas;
    platform::Ref<platform::SceneObject> loseCanvas;
    platform::Ref<PlayingMenu> playingMenu;

    void ReloadGame();
    void SetCustomWinCanvas(platform::SceneObject* canvas) { winCanvas = canvas; }
    void SetCustomLoseCanvas(platform::SceneObject* canvas) { loseCanvas = canvas; }
    void ActiveToggle(platform::SceneObject* target);

    void OnCreate() override;
    void OnStart() override;
    void Reflect(platform::FieldVisitor& v) override;

private:
    void OnGameFinished(bool isWin);

    static platform::Ref<UIManager> instance;
};

} // namespace gatecrash

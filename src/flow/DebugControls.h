#pragma once

#include "platform/core/Component.h"

namespace gatecrash {

// Play controls for headless runs and tests: a pointer press starts the game (once, like the main menu's play
// control), W reports a win, E a loss and R reloads the game scene.
class DebugControls : public platform::Component {
public:
    void StartGame();
    void Win();
    void Lose();
    void Reload();

    void OnUpdate() override;
};

} // namespace gatecrash

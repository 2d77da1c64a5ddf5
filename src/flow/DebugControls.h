#pragma once

#include "platform/core/Component.h"

namespace gatecrash {

// Play controls for headless runs and tests: a pointer press starts the game (once, like the main menu's play
// control); when `keysEnabled` (the executable's --debug), W reports a win, E a loss and R reloads the game
// scene. The keys are off by default because a player's keyboard must not win levels (W, E and R also pick
// the water abilities).
class DebugControls : public platform::Component {
public:
    static bool keysEnabled;

    void StartGame();
    void Win();
    void Lose();
    void Reload();

    void OnUpdate() override;
};

} // namespace gatecrash

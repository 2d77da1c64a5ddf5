#pragma once

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "support/ShippedGameFixture.h"

#include <string>

namespace gatecrash::platform {
class ScriptedInput;
}

namespace gatecrash::testing {

// The shipped game scene with presses aimed at its controls by scene path: the pause menu, the settings and
// the outcome screens are driven the way a player drives them.
class ComfortsFixture : public ShippedGameFixture {
protected:
    explicit ComfortsFixture(const std::string& folderPrefix) : ShippedGameFixture(folderPrefix) {}

    // A runtime on the shipped content with an empty script on a screen of the given size, the game scene
    // loaded and its first frame run.
    void StartGame(bool inMemoryPrefs, int width = 1280, int height = 720);
    // Presses and releases the screen point (or the centre of the object at the scene path) over the next
    // two frames.
    void Tap(platform::Vector2 at);
    void Click(const char* path);
    // Presses the key in the next frame.
    void PressKey(platform::KeyCode key);
    // A tap on the middle of the touch area: starts the level on the main menu.
    void TapToPlay();
    platform::Vector2 CentreOf(const char* path) const;
    // Wins the level in play and loads the game scene again, on the next level of the campaign.
    void WinLevel();
    // Where the body the level's style plays (the one the camera follows) stands.
    platform::Vector3 RunnerAt() const;

    platform::ScriptedInput* script = nullptr;
};

} // namespace gatecrash::testing

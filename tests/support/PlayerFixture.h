#pragma once

#include "flow/CameraManager.h"
#include "flow/GameState.h"
#include "player/Player.h"
#include "support/FlowFixture.h"

#include "platform/device/RecordingHaptics.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Joystick.h"

#include <functional>
#include <string>
#include <vector>

namespace gatecrash::testing {

// A game scene for the player and the phases: the flow managers, a long floor, a camera rig following the
// player, a GameState with boost and final camera settings, a joystick, and the player body (capsule, rigid
// body without engine gravity, Player) standing on the floor at the origin. Physics runs one step per frame.
class PlayerFixture : public FlowFixture {
protected:
    static constexpr float STEP = 0.02f;
    static constexpr float BOOST_FOV = 50;
    static constexpr float FINAL_FOV = 40;

    struct Setup {
        bool withPlayer = true;
        std::vector<GameState::StateSettings> stateSettings = DefaultSettings();
        // Runs inside the creation batch, before the components' OnCreate.
        std::function<void(Player&)> configure = nullptr;
    };
    static std::vector<GameState::StateSettings> DefaultSettings();

    PlayerFixture();

    // Replaces the scene objects of an earlier MakeGame (and its obstacles) with fresh ones.
    void MakeGame(Setup setup);
    void MakeGame() { MakeGame(Setup{}); }

    void StepPhysics(int steps = 1) { Step(steps, STEP); }
    void StepSeconds(float seconds) { StepPhysics(static_cast<int>(seconds / STEP + 0.5f)); }
    // What the main menu's play control does.
    void StartGame() { Game().OnGameStartEvent.Invoke(); }
    // Holds the joystick at `axis` (-1 to 1) to the right.
    void Steer(float axis);
    // A box ahead of the player's start, across the band.
    platform::SceneObject& Obstacle(const std::string& tag, bool trigger, float z = 3);

    Player& ThePlayer() { return *Player::player; }
    GameState& State() { return *GameState::inst; }
    GameStates Phase() { return GameState::inst->fsm.State(); }
    CameraManager& Rig() { return *CameraManager::inst; }
    platform::RigidBody& Body() { return *Player::player->rb; }
    platform::Vector3 Position() { return Player::player->GetTransform().Position(); }
    const std::vector<platform::HapticPreset>& HapticsPlayed() { return haptics->Played(); }
    // Phases entered since MakeGame, by name.
    const std::vector<std::string>& Phases() const { return phases; }

private:
    platform::SceneObject& Made(platform::SceneObject& object);

    std::vector<platform::Ref<platform::SceneObject>> made;
    platform::RecordingHaptics* haptics = nullptr;
    platform::Joystick* joystick = nullptr;
    std::vector<std::string> phases;
};

} // namespace gatecrash::testing

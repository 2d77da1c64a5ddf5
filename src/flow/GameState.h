#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameEvents.h"
#include "platform/core/Ref.h"
#include "platform/fsm/StateMachine.h"
#include "platform/math/Vector3.h"

#include <string>
#include <vector>

namespace gatecrash::platform {
class Transform;
}

namespace gatecrash {

// What a player sees happen here (details in the README's event table).
inline const platform::GameEventKind BOOST_RUN{"boost-run"};

// The phases of a level. Declared outside GameState (which names them GameState::States) because the state
// machine member needs their names while the class is still being defined.
enum class GameStates { Idle = 0, CorePlay = 1, BoostPlay = 2, FinalPlay = 3, Win = 4, Lose = 5 };

} // namespace gatecrash

GATECRASH_ENUM_NAMES(gatecrash::GameStates, {"Idle", 0}, {"CorePlay", 1}, {"BoostPlay", 2}, {"FinalPlay", 3},
                     {"Win", 4}, {"Lose", 5});

namespace gatecrash {

// The phase of the current level: idle, the run along the road, the scripted boost run after the end piece,
// the final phase and the outcome. Entering the boost and final phases applies their camera settings; the
// boost run centres the player and carries it 45 units ahead.
class GameState : public platform::Component {
public:
    using States = GameStates;

    static constexpr float BOOST_CENTRE_DURATION = 0.25f;
    static constexpr float BOOST_DISTANCE = 45;
    static constexpr float CAMERA_TWEEN_DURATION = 1;

    // One phase's camera settings; each value applies only when its flag is set.
    struct StateSettings {
        States state = States::Idle;
        bool _cameraFieldOfView = false;
        float cameraFieldOfView = 0;
        bool _cameraRotation = false;
        platform::Vector3 cameraRotation;
        bool _cameraOffset = false;
        platform::Vector3 cameraOffset;
        bool _playerTarget = false;
        platform::Ref<platform::Transform> playerTarget;

        void Reflect(platform::FieldVisitor& v);
    };

    static platform::Ref<GameState> inst;

    platform::StateMachine<States> fsm;
    std::vector<StateSettings> stateSettings;
    // Raised after every phase change, before the entered phase's handler runs.
    platform::Event<States> OnStateChangeEvent;

    void BoostPlay_Enter();
    void BoostPlay_Exit() {}
    void FinalPlay_Enter();

    void Reflect(platform::FieldVisitor& v) override;
    void OnCreate() override;

private:
    void BindHandlers();
    void Entered(States state);
    void SubscribeToGame();
    // The first entry for the state, or null (with an error line).
    const StateSettings* SettingsFor(States state) const;
    void SetStateSettings(const StateSettings& settings);
    void RunForward();
};

} // namespace gatecrash

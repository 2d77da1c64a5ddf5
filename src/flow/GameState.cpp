/*
 * Drives the level's phases through a state machine that follows the GameManager's start and
 * finish events. Each entered phase is first announced through OnStateChangeEvent, then BoostPlay
 * and FinalPlay run their own handlers. BoostPlay chains two movements, centring and a straight
 * run, and the end of the second one moves on to FinalPlay. OnCreate needs a GameManager that
 * already exists, as it subscribes there just once.
 */
#include "flow/GameState.h"

#include "flow/CameraManager.h"
#include "flow/GameManager.h"
#include "platform/camera/Camera.h"
#include "platform/core/Core.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/TweenShortcutsVisuals.h"
#include "platform/tween/Tweens.h"
#include "player/Player.h"

#include <string>

namespace gatecrash {

using platform::Log;

platform::Ref<GameState> GameState::inst;

namespace {
const auto registration = platform::ComponentRegistration<GameState>("GameState");
} // namespace

void GameState::StateSettings::Reflect(platform::FieldVisitor& v) {
    Field(v, "state", state);
    Field(v, "_cameraFieldOfView", _cameraFieldOfView);
    Field(v, "cameraFieldOfView", cameraFieldOfView);
    Field(v, "_cameraRotation", _cameraRotation);
    Field(v, "cameraRotation", cameraRotation);
    Field(v, "_cameraOffset", _cameraOffset);
    Field(v, "cameraOffset", cameraOffset);
    Field(v, "_playerTarget", _playerTarget);
    Field(v, "playerTarget", playerTarget);
}

void GameState::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "stateSettings", stateSettings);
}

void GameState::OnCreate() {
    inst = this;
    BindHandlers();
    // The handlers are bound by now, so even the first phase, Idle, goes through Entered.
    fsm.ChangeState(States::Idle);
    SubscribeToGame();
}

// Every phase's enter goes through Entered, so the change is announced before the phase's own handler runs.
void GameState::BindHandlers() {
    for (const platform::EnumEntry& entry : platform::EnumTraits<States>::entries) {
        const auto state = static_cast<States>(entry.value);
        // The handler name is built from the enum's name table, so BoostPlay is bound as
        // "BoostPlay_Enter"; an entry left out of that table would get no handler and no
        // announcement.
        fsm.Bind(std::string(entry.name) + "_Enter", [this, state] { Entered(state); });
    }
    fsm.Bind("BoostPlay_Exit", [this] { BoostPlay_Exit(); });
}

void GameState::Entered(States state) {
    OnStateChangeEvent.Invoke(state);
    if (state == States::BoostPlay) BoostPlay_Enter();
    if (state == States::FinalPlay) FinalPlay_Enter();
}

void GameState::SubscribeToGame() {
    GameManager* game = GameManager::inst();
    if (!game) {
        Log::Error("GameState: no GameManager was created before it; the phases will not follow the game");
        return;
    }
    // The handlers hold a Ref and not a bare this, because the manager's events may still fire
    // after this component is gone.
    const platform::Ref<GameState> self(this);
    game->OnGameStartEvent += [self] {
        if (self) self->fsm.ChangeState(States::CorePlay);
    };
    game->OnGameFinishedEvent += [self](bool isLevelCompleted) {
        if (self) self->fsm.ChangeState(isLevelCompleted ? States::Win : States::Lose);
    };
}

const GameState::StateSettings* GameState::SettingsFor(States state) const {
    // With two entries for the same state the first one wins. The result points into
    // stateSettings, so it must not be kept across a change to that vector.
    for (const StateSettings& settings : stateSettings)
        if (settings.state == state) return &settings;
    Log::Error("GameState: stateSettings has no " + platform::EnumName(state) +
               " entry; the camera stays as it is");
    return nullptr;
}

void GameState::SetStateSettings(const StateSettings& settings) {
    CameraManager* cameraManager = CameraManager::inst.Get();
    if (!cameraManager) {
        Log::Error("GameState: no CameraManager in the scene; camera settings skipped");
        return;
    }
    // These two are set whatever the flags say; the flags only decide which of rotation, field of
    // view and offset are tweened.
    cameraManager->faceTarget = false;
    cameraManager->updateMethod = CameraManager::UpdateMethod::AfterFrame;
    if (settings._cameraRotation)
        platform::Tweens::Rotate(cameraManager->GetTransform(), settings.cameraRotation,
                                 CAMERA_TWEEN_DURATION);
    if (settings._cameraFieldOfView) {
        if (platform::Camera* camera = CameraManager::_camera.Get())
            platform::TweenShortcutsVisuals::FieldOfView(*camera, settings.cameraFieldOfView,
                                                         CAMERA_TWEEN_DURATION);
        else
            Log::Error("GameState: the camera rig has no camera; field of view skipped");
    }
    if (settings._cameraOffset)
        cameraManager->SetLocalOffset(settings.cameraOffset, true, CAMERA_TWEEN_DURATION);
}

void GameState::BoostPlay_Enter() {
    // Missing settings leave the camera alone but do not stop the run.
    if (const StateSettings* settings = SettingsFor(States::BoostPlay)) SetStateSettings(*settings);
    Player* player = Player::player.Get();
    if (!player) {
        // A runner train's level: the crowd runs on along its spline, there is no body to drive.
        fsm.ChangeState(States::FinalPlay);
        return;
    }
    if (!player->rb) {
        Log::Error("GameState: the boost run needs a Player with a rigid body; going straight to FinalPlay");
        fsm.ChangeState(States::FinalPlay);
        return;
    }
    // Raised after both checks, so a level that skips straight to FinalPlay emits no boost-run
    // event.
    BOOST_RUN();
    player->controllerLocked = true;
    player->move = true;
    // Physics may no longer push the body sideways or turn it while the tweens carry it.
    // BoostPlay_Exit is empty, so the constraints, the controller lock and the move flag stay set
    // after the phase.
    player->rb->SetConstraints(platform::RigidBodyConstraints::FreezePositionX |
                               platform::RigidBodyConstraints::FreezeRotation);
    const platform::Ref<GameState> self(this);
    // The time is fixed, so the speed depends on the distance: from x 2 the player slides at 8
    // units per second, from x 0.5 at 2. The forward run starts only on completion, and RunForward
    // looks the player up again because it may have left by then.
    platform::Tweens::MoveX(player->GetTransform(), 0, BOOST_CENTRE_DURATION)
        .SetEase(platform::Ease::Linear)
        .OnComplete([self] {
            if (self) self->RunForward();
        });
}

// The straight run after centring; the phase moves on when it completes, whatever the phase is by then.
void GameState::RunForward() {
    Player* player = Player::player.Get();
    if (!player) {
        Log::Error("GameState: the Player left during the boost run; going straight to FinalPlay");
        fsm.ChangeState(States::FinalPlay);
        return;
    }
    // The target is taken from where the player stands after centring, along the fixed world
    // forward and not the player's own facing.
    const platform::Vector3 target =
        player->GetTransform().Position() + platform::Vector3::Forward() * BOOST_DISTANCE;
    const platform::Ref<GameState> self(this);
    player->SolidMovement(target).OnComplete([self] {
        if (self) self->fsm.ChangeState(States::FinalPlay);
    });
}

void GameState::FinalPlay_Enter() {
    if (const StateSettings* settings = SettingsFor(States::FinalPlay)) SetStateSettings(*settings);
}

} // namespace gatecrash

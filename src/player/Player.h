#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include <string>

namespace gatecrash::platform {
class Joystick;
class RigidBody;
class Tween;
} // namespace gatecrash::platform

namespace gatecrash {

// The single player body: each physics step it runs forward at `speed`, steers sideways from the joystick,
// stays inside its X band, adds its own gravity and turns toward its direction of travel. It starts and stops
// with the game, reports presses and releases, and ends the level on killing contacts or the end trigger.
class Player : public platform::Component {
public:
    enum class KillCollide { Collision = 0, Trigger = 1, Both = 2 };

    static constexpr const char* KILL_TAG_OFF = "NULL";
    static constexpr const char* DEATH_COLLIDER_TAG = "DeathCollider";
    static constexpr const char* END_COLLIDER_TAG = "EndCollider";
    static constexpr float SOLID_SPEED_FACTOR = 0.75f;
    static constexpr float ROTATE_RATE = 3;
    static constexpr float CENTRE_DURATION = 1;
    static constexpr float DEFAULT_GRAVITY = -9.81f;
    static constexpr float DEATH_DRAG = 1;
    static constexpr float DEATH_KICK_FACTOR = 1.5f;

    static platform::Ref<Player> player;

    platform::Event<bool> OnPlayerClickEvent;
    platform::Event<bool> OnPlayerMoveStateChangeEvent;
    platform::Event<> OnPlayerDeathEvent;
    platform::Event<const platform::Collision&> OnPlayerCollisionEvent;
    platform::Event<platform::Collider&> OnPlayerTriggerEvent;

    platform::Ref<platform::Joystick> joystick;
    bool autoMove = true;
    bool stopDirectly = false;
    float speed = 5;
    float xSpeed = 3;
    bool limitX = true;
    float xRange = 3;
    float _xMinRange = 0;
    float _xMaxRange = 0;
    float drag = 3;
    float gravity = DEFAULT_GRAVITY;
    bool faceRotate = true;
    std::string killTag = KILL_TAG_OFF;
    KillCollide killCollide = KillCollide::Collision;
    bool useDeathCollider = true;
    bool kinematicAtStart = true;
    platform::Ref<platform::RigidBody> rb;
    bool move = false;
    bool dead = false;
    platform::Vector3 v;
    bool controllerLocked = false;
    platform::Vector3 debugRbVelocity;

    bool IsMove() const { return move; }
    bool IsDead() const { return dead; }

    void Move(const platform::Vector3& forward);
    void Rotate(const platform::Vector3& direction);
    void ControlLock(bool lockState, bool move);
    void SetLimit(bool limit) { limitX = limit; }
    void StartMove();
    void StopMove();
    // Makes the body kinematic and moves it to `target` at three quarters of `speed`.
    platform::Tween SolidMovement(const platform::Vector3& target);
    void UnSolidMovement();
    void SetToCenter(bool lockControl);
    void OnClickDown();
    void OnClickUp();
    void Death();
    void NormalMode();

    void Reflect(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnTriggerBegin(platform::Collider& other) override;
    void OnCollisionBegin(const platform::Collision& collision) override;

private:
    void TakeRigidBody();
    void SubscribeToGame();
    void OnGameStart();
    void OnGameFinished();
    void SetMove(bool value);
    float SteeringAxis();
    bool KillsOn(KillCollide kind) const;
    void ReportDeath();

    bool joystickWarned = false;
};

} // namespace gatecrash

GATECRASH_ENUM_NAMES(gatecrash::Player::KillCollide, {"Collision", 0}, {"Trigger", 1}, {"Both", 2});

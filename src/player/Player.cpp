/*
 * Drives the player's rigid body and turns presses, contacts and game events into movement, death
 * and the end of the level. OnCreate takes the body and subscribes to the managers, which must
 * exist by then; the start of the game then releases the body from kinematic mode. From there
 * `move` and `dead` decide in OnPhysicsStep whether the body is driven, while `v` carries the
 * velocity between steps and the press handlers. Death reports the result and ends in NormalMode,
 * which gives the body back to physics.
 */
#include "player/Player.h"

#include "flow/CameraManager.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "flow/LevelManager.h"
#include "platform/core/Core.h"
#include "platform/device/Haptics.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Joystick.h"
#include "toolkit/MyTools.h"

namespace gatecrash {

using platform::ForceMode;
using platform::Log;
using platform::Vector3;

platform::Ref<Player> Player::player;

namespace {
const auto registration = platform::ComponentRegistration<Player>("Player")
                              .Method("OnClickDown", &Player::OnClickDown)
                              .Method("OnClickUp", &Player::OnClickUp)
                              .Method("Death", &Player::Death)
                              .Method("NormalMode", &Player::NormalMode)
                              .Method("StartMove", &Player::StartMove)
                              .Method("StopMove", &Player::StopMove)
                              .Method("SetLimit", &Player::SetLimit)
                              .Method("SetToCenter", &Player::SetToCenter)
                              .Method("UnSolidMovement", &Player::UnSolidMovement);

// A direction shorter than this leaves the facing as it is.
constexpr float MIN_FACING_SQR_LENGTH = 1e-10f;
} // namespace

void Player::Reflect(platform::FieldVisitor& visitor) {
    Component::Reflect(visitor);
    Field(visitor, "joystick", joystick);
    Field(visitor, "autoMove", autoMove);
    Field(visitor, "stopDirectly", stopDirectly);
    Field(visitor, "speed", speed);
    Field(visitor, "xSpeed", xSpeed);
    Field(visitor, "limitX", limitX);
    Field(visitor, "xRange", xRange);
    Field(visitor, "_xMinRange", _xMinRange);
    Field(visitor, "_xMaxRange", _xMaxRange);
    Field(visitor, "drag", drag);
    Field(visitor, "gravity", gravity);
    Field(visitor, "faceRotate", faceRotate);
    Field(visitor, "killTag", killTag);
    Field(visitor, "killCollide", killCollide);
    Field(visitor, "useDeathCollider", useDeathCollider);
    Field(visitor, "kinematicAtStart", kinematicAtStart);
    Field(visitor, "rb", rb);
    Field(visitor, "move", move);
    Field(visitor, "dead", dead);
    Field(visitor, "v", v);
    Field(visitor, "controllerLocked", controllerLocked);
    Field(visitor, "debugRbVelocity", debugRbVelocity);
}

void Player::OnCreate() {
    player = this;
    // The band is derived from xRange here, so values loaded into these two fields do not survive
    // creation.
    _xMinRange = -xRange;
    _xMaxRange = xRange;
    TakeRigidBody();
    SubscribeToGame();
}

void Player::TakeRigidBody() {
    rb = GetComponent<platform::RigidBody>();
    // Later code uses rb without a check, so a missing body is added rather than tolerated.
    if (!rb) {
        Log::Error("Player: '" + GetSceneObject().GetName() + "' has no RigidBody; one was added");
        rb = &GetSceneObject().AddComponent<platform::RigidBody>();
    }
    rb->SetDrag(drag);
    rb->SetIsKinematic(kinematicAtStart);
}

void Player::SubscribeToGame() {
    // The managers' events may outlast this object, so the handlers hold a Ref and test it before
    // each call.
    const platform::Ref<Player> self(this);
    if (GameManager* game = GameManager::inst()) {
        game->OnGameStartEvent += [self] {
            if (self) self->OnGameStart();
        };
        game->OnGameFinishedEvent += [self](bool) {
            if (self) self->OnGameFinished();
        };
    } else {
        Log::Error("Player: no GameManager was created before it; the player will not start");
    }
    if (LevelManager* level = LevelManager::inst())
        level->OnLevelFinishedEvent += [self] {
            if (self) self->NormalMode();
        };
    else
        Log::Error("Player: no LevelManager was created before it; the body keeps its mode at the end");
}

void Player::OnGameStart() {
    // Without autoMove the game starts with the player standing, and the first press sets it
    // moving.
    SetMove(autoMove);
    rb->SetIsKinematic(false);
}

void Player::OnGameFinished() {
    SetMove(false);
}

// Listeners are told on every call, even when the value stays the same.
void Player::SetMove(bool value) {
    move = value;
    OnPlayerMoveStateChangeEvent.Invoke(value);
}

void Player::OnPhysicsStep() {
    const GameManager* game = GameManager::inst();
    // Either a running game or `move` is enough to go on, so a standing player still gets gravity
    // and the X limit during play.
    if (!(game && game->isPlaying) && !move) return;
    const float dt = platform::Time::DeltaTime();
    // Taken from the body so that setting the velocity below keeps the fall speed gathered so far.
    v.y = rb->Velocity().y;
    if (move && !(game && game->isPlayerFinish) && !dead) {
        v.z = speed;
        v.x = controllerLocked ? 0 : SteeringAxis() * xSpeed;
        rb->SetVelocity(v);
    }
    // The product is negative along Up, hence a pull downwards: with -9.81 and a step of 0.02 s
    // the impulse is about -0.196.
    rb->AddForce(Vector3::Up() * gravity * dt, ForceMode::Impulse);
    // Clamped after the new velocity is set, so the limit has the last word on the sideways speed.
    if (limitX) rb->SetVelocity(MyTools::RigidbodyClampX(*rb, _xMinRange, _xMaxRange));
    const Vector3 velocity = rb->Velocity();
    // The vertical part is dropped so that the player turns level and does not tip while falling.
    // The length test below keeps a near-zero direction, which has no heading, out of
    // LookRotation.
    v = {velocity.x, 0, velocity.z};
    if (v.SqrMagnitude() >= MIN_FACING_SQR_LENGTH && faceRotate) Rotate(v);
    debugRbVelocity = rb->Velocity();
}

float Player::SteeringAxis() {
    if (joystick) return joystick->Horizontal();
    if (!joystickWarned) Log::Error("Player: no joystick is set; steering reads 0");
    joystickWarned = true;
    return 0;
}

void Player::Move(const Vector3& forward) {
    if (!dead) MyTools::ApplyForceToReachVelocity(*rb, forward, 1, ForceMode::VelocityChange);
}

void Player::Rotate(const Vector3& direction) {
    platform::Transform& transform = GetTransform();
    // Each call covers a fraction of the remaining turn, so the rotation eases out: a step of 0.02
    // s gives 0.02 * 3 = 0.06 of it.
    transform.SetRotation(platform::Quaternion::Slerp(transform.Rotation(),
                                                      platform::Quaternion::LookRotation(direction),
                                                      platform::Time::DeltaTime() * ROTATE_RATE));
}

// Sets `move` directly, so unlike SetMove it does not raise the state event. Locked with `move`
// on, the player runs straight ahead without steering.
void Player::ControlLock(bool lockState, bool moveState) {
    controllerLocked = lockState;
    move = moveState;
}

void Player::StartMove() {
    SetMove(true);
}

void Player::StopMove() {
    SetMove(false);
}

platform::Tween Player::SolidMovement(const Vector3& target) {
    // Kinematic first, so that forces and gravity do not work against the tween. At the default
    // speed it travels 5 * 0.75 = 3.75 units per second, and the body stays kinematic until
    // UnSolidMovement.
    rb->SetIsKinematic(true);
    return platform::Tweens::Move(GetTransform(), target, speed * SOLID_SPEED_FACTOR)
        .SetSpeedBased()
        .SetEase(platform::Ease::Linear);
}

void Player::UnSolidMovement() {
    rb->SetIsKinematic(false);
    platform::Tweens::Kill(GetTransform());
}

void Player::SetToCenter(bool lockControl) {
    if (lockControl) ControlLock(true, true);
    platform::Tweens::MoveX(GetTransform(), 0, CENTRE_DURATION);
}

// While the controls are locked, presses and releases are neither reported nor acted on.
void Player::OnClickDown() {
    if (controllerLocked) return;
    OnPlayerClickEvent.Invoke(true);
    if (!move) SetMove(true);
}

void Player::OnClickUp() {
    if (controllerLocked) return;
    OnPlayerClickEvent.Invoke(false);
    if (!move) return;
    // Only with autoMove off and stopDirectly on is the forward speed cut at once; otherwise it is
    // kept, and after the stop the drag wears it down.
    if (!autoMove && stopDirectly) v = Vector3::Zero();
    v.x = 0;
    // A body whose object was never activated has no rigid body yet; the release still counts.
    if (rb) rb->SetVelocity({0, v.y, v.z});
    // An auto-moving player loses only its sideways speed on release and keeps running.
    if (autoMove) return;
    SetMove(false);
}

void Player::Death() {
    if (dead) return;
    platform::Haptics::Play(platform::HapticPreset::Failure);
    // Set before the event and the report, so a handler that leads back to Death returns at once.
    dead = true;
    OnPlayerDeathEvent.Invoke();
    if (CameraManager* camera = CameraManager::inst.Get()) camera->followTarget = false;
    ReportDeath();
    NormalMode();
}

// A death after the end piece counts as a win.
void Player::ReportDeath() {
    LevelManager* level = LevelManager::inst();
    if (!level) return Log::Error("Player: no LevelManager; the death is not reported");
    const GameState* state = GameState::inst.Get();
    if (!state) Log::Error("Player: no GameState; the death counts as a loss");
    // The null test comes first and guards the read of the state. CorePlay or no state at all is a
    // loss; any other state is a win.
    if (!state || state->fsm.State() == GameState::States::CorePlay)
        level->OnLevelFailed();
    else
        level->OnLevelFinished();
}

// Also runs when the level finishes, without a death. The body must leave kinematic mode first for
// the impulse to act on it; that impulse is -9.81 * 1.5 = -14.715 along Up, a push downwards.
void Player::NormalMode() {
    UnSolidMovement();
    rb->SetDrag(DEATH_DRAG);
    gravity = DEFAULT_GRAVITY;
    rb->AddForce(Vector3::Up() * (DEFAULT_GRAVITY * DEATH_KICK_FACTOR), ForceMode::Impulse);
}

bool Player::KillsOn(KillCollide kind) const {
    return killCollide == kind || killCollide == KillCollide::Both;
}

// Listeners hear of every trigger contact before the tags are looked at.
void Player::OnTriggerBegin(platform::Collider& other) {
    OnPlayerTriggerEvent.Invoke(other);
    const platform::SceneObject& object = other.GetSceneObject();
    // This tag kills whatever killTag and killCollide say.
    if (useDeathCollider && object.CompareTag(DEATH_COLLIDER_TAG)) return Death();
    if (killTag == KILL_TAG_OFF) return;
    if (object.CompareTag(killTag) && KillsOn(KillCollide::Trigger)) Death();
    if (!object.CompareTag(END_COLLIDER_TAG)) return;
    if (LevelManager* level = LevelManager::inst())
        level->OnLevelFinished();
    else
        Log::Error("Player: no LevelManager; the end of the level is not reported");
}

void Player::OnCollisionBegin(const platform::Collision& collision) {
    OnPlayerCollisionEvent.Invoke(collision);
    if (killTag == KILL_TAG_OFF) return;
    // A collision without a transform has no tag to compare and never kills.
    if (collision.transform && collision.transform->GetSceneObject().CompareTag(killTag) &&
        KillsOn(KillCollide::Collision))
        Death();
}

} // namespace gatecrash

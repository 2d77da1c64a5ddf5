/*
 * Controls one runner: its run, jump and slide modes, its ground probe, its queue of delayed moves
 * and its death. The engine calls Jump and Slide on the leader directly, while a follower takes
 * moves from moveActions in OnPhysicsStep once its tracer reaches their percent. Jump starts a
 * routine that returns the mode to Run on landing, and a slide lasts until Jump or Run ends it.
 * Death first leaves the train through PlayersManager and then resets the body.
 */
#include "player/SimplePlayer.h"

#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/math/Gradient.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/spline/PercentField.h"
#include "platform/spline/SplineTracer.h"
#include "platform/spline/Wagon.h"
#include "platform/visuals/MeshRenderer.h"
#include "player/GroundChecks.h"
#include "player/PlayerEngine.h"
#include "player/PlayersManager.h"

#include <cmath>

namespace gatecrash {

using platform::Color;
using platform::Vector3;

namespace {
const auto registration = platform::ComponentRegistration<SimplePlayer>("SimplePlayer")
                              .Method("Run", &SimplePlayer::Run)
                              .Method("Death", &SimplePlayer::Death)
                              .Method("ResetActions", &SimplePlayer::ResetActions);

constexpr float SLIDE_COLLIDER_HEIGHT = 0.5f;
constexpr float SLIDE_COLLIDER_CENTER_Y = 0.965f;
// The death effect mixes the skin colour with a brighter copy of it.
constexpr float DEATH_FX_BRIGHTEN = 1.9606782f;

platform::SceneObject* ChildObject(const platform::Transform& transform, int index) {
    platform::Transform* child = transform.ChildOrNull(index);
    return child ? &child->GetSceneObject() : nullptr;
}
} // namespace

void SimplePlayer::MoveAction::Reflect(platform::FieldVisitor& v) {
    Field(v, "moveMode", moveMode);
    platform::PercentField(v, "percent", percent);
}

void SimplePlayer::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "rb", rb);
    Field(v, "splineTracer", splineTracer);
    Field(v, "wagon", wagon);
    Field(v, "moveMode", moveMode);
    Field(v, "animator", animator);
    Field(v, "_collider", _collider);
    Field(v, "deathFX", deathFX);
    Field(v, "useFirstChild", useFirstChild);
    Field(v, "jumpforce", jumpforce);
    Field(v, "boxSize", boxSize);
    Field(v, "boxOffset", boxOffset);
    Field(v, "maxHeighDistance", maxHeighDistance);
    Field(v, "layerMask", layerMask);
    Field(v, "isFirstPlayer", isFirstPlayer);
    Field(v, "orgColliderHeight", orgColliderHeight);
    Field(v, "orgColliderCenter", orgColliderCenter);
    Field(v, "_moveActions", _moveActions);
    Field(v, "lastMode", lastMode);
    Field(v, "lastModeSucs", lastModeSucs);
    Field(v, "nextMode", nextMode);
}

void SimplePlayer::OnCreate() {
    rb = GetComponent<platform::RigidBody>();
    _collider = GetComponent<platform::CapsuleCollider>();
    // The wagon object above carries the tracer and wagon, and the model in child slot 0 carries
    // the animator.
    if (auto* parent = GetTransform().Parent()) {
        splineTracer = parent->GetSceneObject().GetComponent<platform::SplineTracer>();
        wagon = parent->GetSceneObject().GetComponent<platform::Wagon>();
    }
    if (auto* model = ChildObject(GetTransform(), 0)) animator = model->GetComponent<platform::Animator>();
    ClearActions();
    if (_collider) {
        // Kept because Slide overwrites both values and RestoreCollider needs them back.
        orgColliderHeight = _collider->Height();
        orgColliderCenter = _collider->Center();
    }
    DeathFxColorSetup();
}

void SimplePlayer::DeathFxColorSetup() {
    auto* model = ChildObject(GetTransform(), 0);
    auto* skin = model ? ChildObject(model->GetTransform(), 1) : nullptr;
    auto* renderer = skin ? skin->GetComponent<platform::MeshRenderer>() : nullptr;
    if (!deathFX || !renderer || !renderer->sharedMaterial) return;
    const Color c = renderer->sharedMaterial->color;
    platform::Gradient gradient;
    gradient.mode = platform::GradientMode::Fixed;
    const Color bright(c.r * DEATH_FX_BRIGHTEN, c.g * DEATH_FX_BRIGHTEN, c.b * DEATH_FX_BRIGHTEN, 1.0f);
    // In fixed mode the colours do not blend: the bright copy covers the first half of the range
    // and the plain skin colour the second.
    gradient.SetKeys({{bright, 0.5f}, {c, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
    for (auto* system : deathFX->GetSceneObject().GetComponentsInChildren<platform::ParticleSystem>(true))
        system->main.startColor = platform::MinMaxGradient::RandomColor(gradient);
}

void SimplePlayer::OnEnable() {
    GroundChecks::Install(platform::Engine::Current());
    if (!deathFX) return;
    auto& fx = deathFX->GetSceneObject();
    // Death leaves the effect switched on and without a parent, so each enable hides it and hangs
    // it back on the wagon for the next use.
    fx.SetActive(false);
    fx.GetTransform().SetParent(GetTransform().Parent(), false);
    fx.GetTransform().SetLocalPosition(Vector3::Zero());
    fx.GetTransform().SetLocalRotation(platform::Quaternion::Identity());
}

void SimplePlayer::OnPhysicsStep() {
    isGrounded = GroundCheck();
    // The leader's moves come straight from presses, so its queue is not played.
    if (isFirstPlayer) return;
    PerformQueuedAction();
    nextMode = moveActions.empty() ? MoveMode::Idle : moveActions.front().moveMode;
}

void SimplePlayer::PerformQueuedAction() {
    if (moveActions.empty() || !splineTracer) return;
    // A copy, because the mode is still read after pop_front has destroyed the queued element.
    const MoveAction action = moveActions.front();
    // An action at 0.40 waits until the tracer is at 0.40 or beyond. One marked exactly 1.0 does
    // not wait at all.
    if (splineTracer->GetPercent() < action.percent && action.percent != 1.0) return;
    // A slide that comes due in mid-jump is not popped, so it stays at the front and is tried
    // again on later steps until the runner has landed.
    if (action.moveMode == MoveMode::Slide && moveMode != MoveMode::Jump) {
        moveActions.pop_front();
        actionsChanged = true;
        lastModeSucs = Slide(false);
    } else if (action.moveMode == MoveMode::Jump) {
        moveActions.pop_front();
        actionsChanged = true;
        lastModeSucs = Jump(false);
    }
    lastMode = action.moveMode;
}

void SimplePlayer::OnUpdate() {
    if (moveMode == MoveMode::Slide && animator) {
        const double t = platform::Time::Elapsed();
        // A triangle wave with a period of 2 seconds: 0 at t = 0, 0.5 at 0.5, 1 at 1, 0.5 at 1.5
        // and back to 0 at 2.
        animator->SetFloat("SlidePingPong", static_cast<float>(1.0 - std::abs(std::fmod(t, 2.0) - 1.0)));
    }
    if (!actionsChanged) return;
    // This vector is the reflected mirror of the queue, copied only when the queue has changed.
    _moveActions.assign(moveActions.begin(), moveActions.end());
    actionsChanged = false;
}

void SimplePlayer::ClearActions() {
    moveActions = {};
    actionsChanged = true;
}

platform::BoxCastQuery SimplePlayer::GroundQuery() const {
    const auto& transform = GetTransform();
    // The offset is added along world axes, while the cast direction and the box turn with the
    // runner.
    return {transform.Position() + boxOffset,
            boxSize,
            -transform.Up(),
            transform.Rotation(),
            maxHeighDistance,
            layerMask};
}

bool SimplePlayer::GroundCheck() const {
    platform::RaycastHit hit;
    return platform::Physics::BoxCast(GroundQuery(), hit);
}

void SimplePlayer::ChangeMode(MoveMode mode) {
    moveMode = mode;
    if (mode == MoveMode::Run && animator && animator->GetBool("Sliding"))
        animator->SetBool("Sliding", false);
}

void SimplePlayer::RestoreCollider() {
    if (!_collider) return;
    _collider->SetHeight(orgColliderHeight);
    _collider->SetCenter(orgColliderCenter);
}

// Also serves as the way out of a slide: it clears the Sliding flag through ChangeMode and gives
// the collider its full size back.
void SimplePlayer::Run() {
    ChangeMode(MoveMode::Run);
    if (animator) animator->SetBool("isRunning", true);
    RestoreCollider();
}

bool SimplePlayer::Jump(bool onlyPrepare) {
    if (animator) {
        animator->SetBool("Sliding", false);
        animator->ResetTrigger("Slide");
    }
    // Airborne counts as blocked. On the ground a jump is blocked only while the animator is still
    // in its Jump state.
    bool blocked = true;
    if (GroundCheck()) blocked = animator && animator->GetCurrentStateInfo(0).IsName("Jump");
    // A refused jump falls back to Run, so releasing a press ends a slide even when the runner
    // cannot take off.
    if (onlyPrepare || blocked || moveMode == MoveMode::Jump) {
        Run();
        return false;
    }
    ChangeMode(MoveMode::Jump);
    RestoreCollider();
    StartRoutine(JumpRoutine());
    return true;
}

platform::Routine SimplePlayer::JumpRoutine() {
    if (rb) rb->AddForce(Vector3::Up() * jumpforce, platform::ForceMode::Impulse);
    if (animator) animator->SetTrigger("Jump");
    // The probe can still hit the ground just after the impulse, so the routine first waits for
    // take-off. Without this loop the landing loop below would end at once.
    while (GroundCheck())
        co_await platform::NextFrame{};
    while (!GroundCheck())
        co_await platform::NextFrame{};
    // If something changed the mode during the flight, that newer mode is kept.
    if (moveMode == MoveMode::Jump) ChangeMode(MoveMode::Run);
}

bool SimplePlayer::Slide(bool onlyPrepare) {
    // Only a running runner can slide. Callers use the false result to try again or to skip the
    // follow-up steps.
    if (moveMode != MoveMode::Run || onlyPrepare) return false;
    if (animator) {
        animator->SetBool("Sliding", true);
        animator->SetFloat("SlidePingPong", 0.0f);
    }
    ChangeMode(MoveMode::Slide);
    if (_collider) {
        _collider->SetHeight(SLIDE_COLLIDER_HEIGHT);
        const Vector3 center = _collider->Center();
        // Only the height of the centre changes; x and z stay as they were.
        _collider->SetCenter(Vector3(center.x, SLIDE_COLLIDER_CENTER_Y, center.z));
    }
    if (animator) animator->SetTrigger("Slide");
    return true;
}

void SimplePlayer::ChangeMoveMode(MoveMode mode) {
    switch (mode) {
    case MoveMode::Run:
        Run();
        break;
    case MoveMode::Jump:
        Jump(false);
        break;
    case MoveMode::Slide:
        Slide(false);
        break;
    // Any other mode leaves the runner as it is, such as the Idle that JoinRoutine passes when the
    // train had no leader.
    default:
        break;
    }
}

void SimplePlayer::Death() {
    if (auto* manager = PlayersManager::inst(); manager && manager->playerEngine)
        manager->playerEngine->RemoveWagons(this, true);
    else
        platform::Log::Warning("SimplePlayer: no train to leave");
    if (deathFX) {
        auto& fx = deathFX->GetSceneObject();
        fx.SetActive(true);
        // Detached from the wagon, which may just have gone back to the pool, so the effect does
        // not depend on it.
        fx.GetTransform().SetParent(nullptr, true);
    }
    if (animator) {
        animator->SetBool("isRunning", false);
        animator->SetBool("Sliding", false);
        animator->ResetTrigger("Slide");
        animator->ResetTrigger("Jump");
        animator->Play("Dynamic Idle", 0);
    }
    // The same body can be spawned again, so old moves must not carry over.
    ClearActions();
    // Needed for the last runner: with nobody behind, RemoveWagons names no new leader and would
    // leave this flag set.
    isFirstPlayer = false;
    RestoreCollider();
}

void SimplePlayer::OnTriggerBegin(platform::Collider& other) {
    if (!other.GetSceneObject().CompareTag("EnemyObs")) return;
    // Tested before Death, which takes the runner out of players and would make IsInTrain false.
    if (IsInTrain() && IsPartOfHammer(other.GetTransform())) HAMMER_KILL();
    Death();
}

bool SimplePlayer::IsInTrain() const {
    const auto* manager = PlayersManager::inst();
    return manager && manager->playerEngine && manager->playerEngine->Contains(*this);
}

// By the registered type name: hazards belong to combat, which the runner does not build on.
bool SimplePlayer::IsPartOfHammer(const platform::Transform& hit) {
    // Climbs from the collider that was hit through its ancestors, since the collider may belong
    // to a child part of the hammer.
    for (const platform::Transform* t = &hit; t; t = t->Parent())
        for (const auto& component : t->GetSceneObject().Components())
            if (component->TypeName() == "Hammer") return true;
    return false;
}

} // namespace gatecrash

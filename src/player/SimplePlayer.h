#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameEvents.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BoxCastQuery.h"
#include "player/MoveMode.h"

#include <deque>
#include <vector>

namespace gatecrash {

// What a player sees happen here (details in the README's event table).
inline const platform::GameEventKind HAMMER_KILL{"hammer-kill"};

namespace platform {
class Animator;
class CapsuleCollider;
class ParticleSystem;
class RigidBody;
class SplineTracer;
class Wagon;
} // namespace platform

// One runner of the runner train, riding on the wagon that is its parent. The leader obeys direct orders;
// the others replay the leader's jumps and slides from a queue, each at the spline percent where it happened.
class SimplePlayer : public platform::Component {
public:
    class MoveAction {
    public:
        MoveMode moveMode = MoveMode::Idle;
        double percent = 0.0;

        MoveAction() = default;
        MoveAction(MoveMode moveMode, double percent) : moveMode(moveMode), percent(percent) {}
        void Reflect(platform::FieldVisitor& v);
    };

    platform::Ref<platform::RigidBody> rb;
    platform::Ref<platform::SplineTracer> splineTracer;
    platform::Ref<platform::Wagon> wagon;
    MoveMode moveMode = MoveMode::Idle;
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::CapsuleCollider> _collider;
    platform::Ref<platform::ParticleSystem> deathFX;
    bool useFirstChild = false;
    float jumpforce = 5.0f;
    platform::Vector3 boxSize;
    platform::Vector3 boxOffset;
    float maxHeighDistance = 0.0f;
    int layerMask = 0;
    bool isFirstPlayer = false;
    float orgColliderHeight = 0.0f;
    platform::Vector3 orgColliderCenter;
    // Changed through the methods below, which have `_moveActions` (its saved copy) follow it each frame.
    std::deque<MoveAction> moveActions;
    std::vector<MoveAction> _moveActions;
    MoveMode lastMode = MoveMode::Idle;
    bool lastModeSucs = false;
    MoveMode nextMode = MoveMode::Idle;

    bool IsGrounded() const { return isGrounded; }

    void AddMoveAction(const MoveAction& moveAction) {
        moveActions.push_back(moveAction);
        actionsChanged = true;
    }
    void Run();
    bool Jump(bool onlyPrepare);
    bool Slide(bool onlyPrepare);
    void ChangeMoveMode(MoveMode mode);
    void Death();
    void ResetActions() { ClearActions(); }

    void Reflect(platform::FieldVisitor& v) override;
    // The box cast of its ground check, from where it stands now.
    platform::BoxCastQuery GroundQuery() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnPhysicsStep() override;
    void OnUpdate() override;
    void OnTriggerBegin(platform::Collider& other) override;

private:
    bool GroundCheck() const;
    void ChangeMode(MoveMode mode);
    void DeathFxColorSetup();
    bool IsInTrain() const;
    static bool IsPartOfHammer(const platform::Transform& hit);
    void RestoreCollider();
    void PerformQueuedAction();
    void ClearActions();
    platform::Routine JumpRoutine();

    bool isGrounded = false;
    // The queue changed since `_moveActions` last mirrored it (and the mirror may hold loaded values).
    bool actionsChanged = true;
};

} // namespace gatecrash

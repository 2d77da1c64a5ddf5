/*
 * Switches an enemy between an upright, animated state and a ragdoll, and finds the enemies still
 * standing near a point. OnCreate collects the parts of the model and puts them in the upright
 * state; Throw releases them, pushes the body and removes the tag. That tag is the shared record
 * of who is down, since StandingWithin skips untagged objects.
 */
#include "combat/Enemy.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/TweenShortcutsVisuals.h"
#include "platform/visuals/MeshRenderer.h"

namespace gatecrash {
namespace {

using platform::RigidBodyConstraints;

const auto registration =
    platform::ComponentRegistration<Enemy>("Enemy").Method("DoRagdoll", &Enemy::DoRagdoll);

// Keeps a standing enemy from tipping over and from being pushed along X; the ragdoll state lifts
// the X lock but keeps the rotation lock.
constexpr RigidBodyConstraints UPRIGHT_CONSTRAINTS =
    RigidBodyConstraints::FreezeRotation | RigidBodyConstraints::FreezePositionX;

} // namespace

void Enemy::OnCreate() {
    // Has to come first, because DoRagdoll and the animator call below work on the parts it finds.
    FindParts();
    DoRagdoll(false);
    if (randomStartFightIdle) fightIdleIndex = platform::Random::Range(0, FIGHT_IDLE_POSES);
    if (animator) animator->SetInteger(FIGHT_IDLE_PARAMETER, fightIdleIndex);
}

void Enemy::FindParts() {
    mainCol = GetComponent<platform::Collider>();
    rb = GetComponent<platform::RigidBody>();
    platform::Transform& root = GetTransform();
    if (root.ChildCount() == 0) {
        platform::Log::Error("Enemy '" + GetSceneObject().GetName() + "' has no model child.");
        return;
    }
    // The model must be the first child, and the model's second child must carry the mesh
    // renderer. If that one is missing, the material stays empty and Throw leaves out the colour
    // fade.
    platform::SceneObject& model = root.GetChild(0).GetSceneObject();
    // The list is also a scene data field, so it is emptied first to avoid holding a collider
    // twice.
    allCol.clear();
    for (platform::Collider* collider : model.GetComponentsInChildren<platform::Collider>(true))
        allCol.emplace_back(collider);
    animator = model.GetComponent<platform::Animator>();
    if (model.GetTransform().ChildCount() < 2) return;
    if (auto* body = model.GetTransform().GetChild(1).GetSceneObject().GetComponent<platform::MeshRenderer>())
        material = body->material();
}

void Enemy::DoRagdoll(bool isRagdoll) {
    for (const auto& collider : allCol)
        if (collider) collider->GetSceneObject().SetActive(isRagdoll);
    if (rb) rb->SetConstraints(isRagdoll ? RigidBodyConstraints::FreezeRotation : UPRIGHT_CONSTRAINTS);
    // The animator is off during ragdoll, as it would otherwise keep posing the model against the
    // physics.
    if (animator) animator->SetEnabled(!isRagdoll);
}

void Enemy::Throw(const platform::Vector3& force) {
    // A kinematic body does not react to forces, so this must come before the impulse, as must the
    // ragdoll switch that frees movement along X.
    if (rb) rb->SetIsKinematic(false);
    DoRagdoll(true);
    const float scaleX = GetTransform().LocalScale().x;
    // The impulse grows with the enemy's scale up to MAX_SCALE; from there on the fixed
    // CAPPED_SCALE is used.
    const float k = scaleX < MAX_SCALE ? scaleX : CAPPED_SCALE;
    if (rb) rb->AddForce(force * k, platform::ForceMode::Impulse);
    if (material)
        platform::TweenShortcutsVisuals::MaterialColor(material, deadColor, FADE_SECONDS).SetTarget(*this);
    // From here on StandingWithin no longer returns this enemy, although its object stays in the
    // scene.
    GetSceneObject().SetTag(UNTAGGED);
    ENEMY_THROWN();
}

std::vector<Enemy*> Enemy::StandingWithin(const platform::Vector3& at, float radius) {
    std::vector<Enemy*> found;
    for (Enemy* enemy : platform::Engine::Current().GetScene().FindObjectsOfType<Enemy>()) {
        if (enemy->GetSceneObject().CompareTag(UNTAGGED)) continue;
        platform::Vector3 offset = enemy->GetTransform().Position() - at;
        // Height is ignored and the edge counts as inside: an offset of (3, 10, 4) has length 5
        // and is found with radius 5.
        offset.y = 0;
        if (offset.Magnitude() <= radius) found.push_back(enemy);
    }
    return found;
}

void Enemy::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    platform::Field(v, "moveSpeed", moveSpeed);
    platform::Field(v, "deadColor", deadColor);
    platform::Field(v, "throwForce", throwForce);
    platform::Field(v, "randomStartFightIdle", randomStartFightIdle);
    platform::Field(v, "fightIdleIndex", fightIdleIndex);
    platform::Field(v, "mainCol", mainCol);
    platform::Field(v, "allCol", allCol);
    platform::Field(v, "rb", rb);
    platform::Field(v, "animator", animator);
}

} // namespace gatecrash

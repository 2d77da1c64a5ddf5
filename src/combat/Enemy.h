#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameEvents.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <vector>

namespace gatecrash {

// What a player sees happen here (details in the README's event table).
inline const platform::GameEventKind ENEMY_THROWN{"enemy-thrown"};

namespace platform {
class Animator;
class Collider;
class Material;
class RigidBody;
} // namespace platform

// A humanoid in a fighting idle pose; thrown, it turns into a ragdoll, takes an impulse and fades to its dead
// colour. Child 0 is the model (animator, ragdoll colliders); child 1 of the model carries the body mesh.
class Enemy : public platform::Component {
public:
    static constexpr const char* FIGHT_IDLE_PARAMETER = "FightIdle";
    static constexpr const char* UNTAGGED = "Untagged";
    static constexpr int FIGHT_IDLE_POSES = 2;
    static constexpr float MAX_SCALE = 6;
    static constexpr float CAPPED_SCALE = 5;
    static constexpr float FADE_SECONDS = 0.25f;

    float moveSpeed = 6;
    platform::Color deadColor{0.0f, 0.0f, 0.0f, 0.0f};
    platform::Vector3 throwForce{100.0f, 70.0f, 70.0f};
    bool randomStartFightIdle = true;
    int fightIdleIndex = 0;
    platform::Ref<platform::Collider> mainCol;
    std::vector<platform::Ref<platform::Collider>> allCol;
    platform::Ref<platform::RigidBody> rb;
    platform::Ref<platform::Animator> animator;
    std::shared_ptr<platform::Material> material;

    void Reflect(platform::FieldVisitor& v) override;
    void OnCreate() override;

    void DoRagdoll(bool isRagdoll);
    void Throw(const platform::Vector3& force);
    // The enemies not thrown yet within `radius` of `at` on the ground plane.
    static std::vector<Enemy*> StandingWithin(const platform::Vector3& at, float radius);

private:
    void FindParts();
};

} // namespace gatecrash

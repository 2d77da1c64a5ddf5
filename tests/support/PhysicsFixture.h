#pragma once

#include "support/EngineFixture.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

#include <string>
#include <string_view>
#include <vector>

namespace gatecrash::testing {

// Writes down every contact hook its object receives, with the frame (= physics step) it came in.
class ContactRecorder : public platform::Component {
public:
    struct Entry {
        std::string kind;
        std::string other; // name of the other collider's object
        std::uint64_t step;
        platform::Collision collision;
    };

    void OnTriggerBegin(platform::Collider& other) override { Add("TriggerBegin", other, {}); }
    void OnTriggerEnd(platform::Collider& other) override { Add("TriggerEnd", other, {}); }
    void OnCollisionBegin(const platform::Collision& c) override { Add("CollisionBegin", *c.collider, c); }
    void OnCollisionEnd(const platform::Collision& c) override { Add("CollisionEnd", *c.collider, c); }

    int Count(std::string_view kind) const;
    const Entry* First(std::string_view kind) const;
    // "TriggerBegin:Gate" for every entry, in order.
    std::vector<std::string> Summary() const;

    std::vector<Entry> entries;

private:
    void Add(std::string kind, platform::Collider& other, const platform::Collision& collision);
};

// A box collider of `size` (a trigger or not) on a new root object centred at `center`.
platform::SceneObject& BoxObject(platform::Scene& scene, std::string name, const platform::Vector3& center,
                                 const platform::Vector3& size, bool trigger);

// An engine with physics, stepped one physics step per frame, and a few ready-made bodies.
class PhysicsFixture : public EngineFixture {
protected:
    static constexpr float STEP = 0.02f;

    PhysicsFixture() : world(platform::PhysicsWorld::Install(Engine())) {}

    void StepPhysics(int steps = 1) { Step(steps, STEP); }

    // A static 40 x 1 x 40 box whose top face is at y = 0.
    platform::SceneObject& Floor(std::string name = "Floor");
    // A capsule (radius 0.5, height 2, upright) with a rigid body, centred at `center`.
    platform::SceneObject& Capsule(std::string name, const platform::Vector3& center);
    platform::SceneObject& Box(std::string name, const platform::Vector3& center,
                               const platform::Vector3& size, bool trigger);

    platform::PhysicsWorld& world;
};

} // namespace gatecrash::testing

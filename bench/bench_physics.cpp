/*
 * Times one physics step of a crowded road twice: through the engine, and in Bullet alone as the
 * yardstick. Both roads take their positions from the same helpers and constants, so a change
 * there moves both, while shape sizes are written out on each side and must be kept in step by
 * hand. Each benchmark builds its road, runs 50 untimed steps and then times one step per
 * iteration. Items are runners, 500 per step, which makes the two rates comparable.
 */
#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

using namespace gatecrash::platform;

namespace {

// A long road of 100 chunks, each with its own floor; 500 runners in 10 lanes and 50 rows; 2,000 gates and
// pickups (static triggers) ahead of them.
constexpr int LANES = 10;
constexpr int ROWS = 50;
constexpr int TRIGGERS = 2000;
// 100 chunks of 30 make a floor 3,000 long, well past the last trigger at z = 2,004.
constexpr int CHUNKS = 100;
constexpr float CHUNK_LENGTH = 30;
constexpr float RUN_SPEED = 5;
constexpr float STEP = 0.02f;

float LaneX(int lane) {
    return -4.5f + static_cast<float>(lane);
}
// Five columns two apart: i = 0 to 4 gives x = -4, -2, 0, 2, 4, and i = 5 starts again at -4, one
// unit further along z.
float TriggerX(int i) {
    return -4.0f + 2.0f * static_cast<float>(i % 5);
}
float TriggerZ(int i) {
    return 5.0f + static_cast<float>(i);
}
// Centre of chunk i, so that the floors meet edge to edge: chunk 0 is centred at 15 and covers 0
// to 30, chunk 1 at 45 covers 30 to 60.
float ChunkZ(int i) {
    return CHUNK_LENGTH * (0.5f + static_cast<float>(i));
}

// Drives its body forward each physics step, like the game's player controller.
class Runner : public Component {
public:
    // Passes the current vertical speed back in, so gravity and the floor still act on it, and
    // clears any sideways drift. The body is used without a check: a Runner needs a RigidBody on
    // the same object.
    void OnPhysicsStep() override {
        RigidBody* body = GetComponent<RigidBody>();
        body->SetVelocity({0, body->Velocity().y, RUN_SPEED});
    }
};

void BuildRoad(Engine& engine) {
    PhysicsWorld::Install(engine);
    Scene& scene = engine.GetScene();
    for (int i = 0; i < CHUNKS; ++i) {
        SceneObject& floor = scene.CreateObject("Floor");
        // A floor one unit thick centred at -0.5 has its top at y = 0.
        floor.GetTransform().SetPosition({0, -0.5f, ChunkZ(i)});
        floor.AddComponent<BoxCollider>().SetSize({20, 1, CHUNK_LENGTH});
    }
    for (int i = 0; i < TRIGGERS; ++i) {
        SceneObject& gate = scene.CreateObject("Gate");
        gate.GetTransform().SetPosition({TriggerX(i), 1, TriggerZ(i)});
        auto& box = gate.AddComponent<BoxCollider>();
        box.SetSize({1.5f, 2, 0.5f});
        box.SetIsTrigger(true);
    }
    for (int row = 0; row < ROWS; ++row)
        for (int lane = 0; lane < LANES; ++lane) {
            SceneObject& runner = scene.CreateObject("Runner");
            runner.GetTransform().SetPosition({LaneX(lane), 1, 2.0f * static_cast<float>(row)});
            runner.AddComponent<RigidBody>().SetConstraints(RigidBodyConstraints::FreezeRotation);
            runner.AddComponent<CapsuleCollider>().SetRadius(0.4f);
            runner.AddComponent<Runner>();
        }
}

// One engine physics step of the whole road: the runners' step code, the transform sync, the Bullet step,
// the write-back and the contact reports.
void BM_PhysicsStep(benchmark::State& state) {
    Engine engine;
    // The physics step is as long as the frame passed to Frame(STEP) below, so one iteration
    // stands for one step.
    engine.GetTime().fixedDeltaTime = STEP;
    BuildRoad(engine);
    engine.StepFrames(50, STEP); // settle on the floor and get running
    for (auto _ : state)
        engine.Frame(STEP);
    state.SetItemsProcessed(state.iterations() * LANES * ROWS);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMillisecond);

// The same road in plain Bullet (default settings, velocities set in a loop): what the step costs without the
// engine around it.
class PlainBulletRoad {
public:
    PlainBulletRoad() : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
        world.setGravity(btVector3(0, -9.81f, 0));
        for (int i = 0; i < CHUNKS; ++i)
            Add(floorShape, btVector3(0, -0.5f, ChunkZ(i)), 0);
        // CF_NO_CONTACT_RESPONSE lets overlaps be found without pushing the runners, the
        // counterpart of SetIsTrigger.
        for (int i = 0; i < TRIGGERS; ++i)
            Add(triggerShape, btVector3(TriggerX(i), 1, TriggerZ(i)),
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
        for (int row = 0; row < ROWS; ++row)
            for (int lane = 0; lane < LANES; ++lane) {
                btVector3 inertia;
                capsuleShape.calculateLocalInertia(1, inertia);
                auto body = std::make_unique<btRigidBody>(1, nullptr, &capsuleShape, inertia);
                // The body has no motion state to take a start position from, so its transform is
                // set directly.
                body->setWorldTransform(btTransform(
                    btQuaternion::getIdentity(), btVector3(LaneX(lane), 1, 2.0f * static_cast<float>(row))));
                // A zero angular factor stops all turning, as FreezeRotation does on the engine's
                // side.
                body->setAngularFactor(0);
                world.addRigidBody(body.get());
                runners.push_back(std::move(body));
            }
    }
    // The world holds plain pointers to objects owned by the two vectors, and those are destroyed
    // before the world. Taking the objects out first keeps the world's own destructor from
    // reaching freed ones.
    ~PlainBulletRoad() {
        for (auto& body : runners)
            world.removeRigidBody(body.get());
        for (auto& object : statics)
            world.removeCollisionObject(object.get());
    }
    void Step() {
        for (auto& body : runners)
            body->setLinearVelocity(btVector3(0, body->getLinearVelocity().y(), RUN_SPEED));
        // With 0 as the maximum of substeps, Bullet advances exactly once by the time given
        // instead of saving it up for fixed steps.
        world.stepSimulation(STEP, 0, STEP);
    }

private:
    // Files a motionless object in the world and keeps ownership in `statics`. The shape is only
    // pointed to, so it must outlive the object.
    void Add(btCollisionShape& shape, const btVector3& position, int flags) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&shape);
        object->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), position));
        world.addCollisionObject(object.get());
        statics.push_back(std::move(object));
    }

    // Order matters: the world is built from pointers to the four members before it, so they must
    // be constructed earlier and destroyed later.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    // Bullet boxes take half extents: 10, 0.5 and 15 here match the engine floor's 20, 1 and 30.
    btBoxShape floorShape{btVector3(10, 0.5f, CHUNK_LENGTH / 2)};
    btBoxShape triggerShape{btVector3(0.75f, 1, 0.25f)};
    // Bullet's capsule height leaves out the round ends: 1.2 + 2 * 0.4 is 2 units in all, so a
    // runner centred at y = 1 just touches the floor.
    btCapsuleShape capsuleShape{0.4f, 1.2f};
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> runners;
};

void BM_PlainBulletStep(benchmark::State& state) {
    PlainBulletRoad road;
    for (int i = 0; i < 50; ++i)
        road.Step();
    for (auto _ : state)
        road.Step();
    state.SetItemsProcessed(state.iterations() * LANES * ROWS);
}
BENCHMARK(BM_PlainBulletStep)->Unit(benchmark::kMillisecond);

} // namespace

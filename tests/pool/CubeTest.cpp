/*
 * Checks that a pooled crate is thrown with random velocity on spawning and that a spawner feeds
 * cubes and balls from the pools. The fixture writes the crate's bundle first, then each test
 * builds its pools, and spawning goes through the pooler either directly or from the spawner's
 * physics step.
 */
#include "toolkit/Cube.h"
#include "PoolFixture.h"
#include "toolkit/CubeSpawner.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace gatecrash::testing {
namespace {

using platform::Random;
using platform::RigidBody;
using platform::SceneObject;
using platform::Vector3;

class CubeTest : public PoolFixture {
protected:
    // The crate carries a RigidBody and a collider, so physics has to be installed before one is
    // created.
    CubeTest() {
        platform::PhysicsWorld::Install(Engine());
        WriteContent("bundles/pool/Crate.json", R"({ "objects": [ { "name": "Crate", "components": [
            { "type": "RigidBody" }, { "type": "BoxCollider" }, { "type": "Cube", "upForce": 10, "sideForce": 2 } ] } ] })");
    }
};

TEST_F(CubeTest, SpawnThrowsTheBodyWithDrawsInAxisOrder) {
    ObjectPooler& pooler = MakePooler(PoolJson("Cube", "Crate", 1, true));
    // Seeding twice with the same number replays the sequence, so these draws foretell the
    // crate's. Separate statements fix the order x, y, z; swapping two would change the expected
    // velocity.
    Random::InitState(42);
    const float x = Random::Range(-2.0f, 2.0f);
    const float y = Random::Range(10.0f, 20.0f);
    const float z = Random::Range(-2.0f, 2.0f);
    Random::InitState(42);
    SceneObject* crate = pooler.SpawnFromPool("Cube");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetComponent<RigidBody>()->Velocity(), Vector3(x, y, z));
}

TEST_F(CubeTest, SpawnerSpawnsACubeAndABallEachPhysicsStep) {
    MakePooler(PoolJson("Cube", "Crate", 2, true) + "," + PoolJson("Ball", "Plain", 2, true));
    SceneObject& spawner = Create("Spawner");
    spawner.GetTransform().SetPosition({2, 5, 0});
    // The turn shows that a ball takes the spawner's position but not its rotation.
    spawner.GetTransform().SetEulerAngles({0, 90, 0});
    auto& component = spawner.AddComponent<CubeSpawner>();
    // Taken before any spawn, so that index 0 and 1 keep meaning first and second.
    const auto balls = Queue("Ball");
    const auto cubes = Queue("Cube");
    Step(1, 0.02f);
    EXPECT_EQ(component.op.Get(), ObjectPooler::init());
    EXPECT_TRUE(balls[0]->ActiveSelf());
    EXPECT_FALSE(balls[1]->ActiveSelf());
    EXPECT_EQ(balls[0]->GetTransform().Position(), Vector3(2, 5, 0));
    EXPECT_EQ(balls[0]->GetTransform().Rotation(), platform::Quaternion::Identity());
    EXPECT_TRUE(cubes[0]->ActiveSelf());
    EXPECT_GT(cubes[0]->GetComponent<RigidBody>()->Velocity().y, 0);
    Step(1, 0.02f);
    EXPECT_TRUE(balls[1]->ActiveSelf());
    EXPECT_TRUE(cubes[1]->ActiveSelf());
}

TEST_F(CubeTest, SpawnerWithoutPoolerOnlyWarns) {
    Create("Spawner").AddComponent<CubeSpawner>();
    // Three steps without a pooler must still give a single warning.
    Step(3, 0.02f);
    EXPECT_EQ(Logs().Count("CubeSpawner 'Spawner' found no ObjectPooler."), 1);
}

} // namespace
} // namespace gatecrash::testing

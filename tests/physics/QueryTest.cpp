#include "support/PhysicsFixture.h"

namespace gatecrash::testing {
namespace {

using namespace platform;

class QueryTest : public PhysicsFixture {
protected:
    // A fast capsule strikes a resting one on layer `layer`: the step's contact sends the struck one off well
    // beyond the box the broadphase had for it, which its own (zero) motion did not stretch. Returns the
    // struck one, not yet stepped.
    SceneObject& StruckRunner(int layer) {
        Floor();
        SceneObject& struck = Capsule("Struck", {0, 3, 0});
        SceneObject& striker = Capsule("Striker", {0.9f, 3, 0});
        for (SceneObject* runner : {&struck, &striker}) {
            runner->SetLayer(layer);
            runner->GetComponent<RigidBody>()->SetUseGravity(false);
        }
        striker.GetComponent<RigidBody>()->SetVelocity({-100, 0, 0});
        return struck;
    }
};

TEST_F(QueryTest, BoxCastDownFromAStandingCapsuleFindsTheFloorOnlyWhenItReaches) {
    SceneObject& floor = Floor();
    SceneObject& runner = Capsule("Runner", {0, 1, 0});
    StepPhysics(5);
    const Vector3 feet = runner.GetTransform().Position() + Vector3(0, -0.8f, 0);
    const Vector3 half{0.2f, 0.1f, 0.2f};

    // Starting inside the runner's own capsule does not stop the cast there.
    RaycastHit hit;
    ASSERT_TRUE(Physics::BoxCast(feet, half, Vector3::Down(), hit, runner.GetTransform().Rotation(), 0.3f));
    EXPECT_EQ(hit.collider.Get(), floor.GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.distance, 0.1f, 0.01f); // the box bottom starts 0.1 above the floor
    EXPECT_NEAR(hit.point.y, 0.0f, 0.01f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(hit.transform.Get(), &floor.GetTransform());

    // Two units up (in a jump) the same check over one unit finds nothing; unbounded, it finds the floor.
    runner.GetComponent<RigidBody>()->SetPosition({0, 3, 0});
    RaycastHit high;
    EXPECT_FALSE(
        Physics::BoxCast(feet + Vector3(0, 2, 0), half, Vector3::Down(), high, Quaternion::Identity(), 1));
    ASSERT_TRUE(Physics::BoxCast(feet + Vector3(0, 2, 0), half, Vector3::Down(), high));
    EXPECT_EQ(high.collider.Get(), floor.GetComponent<BoxCollider>());
}

TEST_F(QueryTest, CastsSeeWhereTheLastStepMovedABodyWhateverCastCameFirst) {
    SceneObject& struck = StruckRunner(2);
    StepPhysics();
    const Vector3 at = struck.GetTransform().Position();
    ASSERT_LT(at.x, -0.8f);
    RaycastHit hit;
    // A cast that cannot stop at runners comes first and finds the floor.
    ASSERT_TRUE(Physics::Raycast(at + Vector3(0, 5, 0), Vector3::Down(), hit, Mathf::Infinity, 1 << 0));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    // One that can stops at the struck runner where it is now.
    ASSERT_TRUE(Physics::Raycast(at + Vector3(0, 5, 0), Vector3::Down(), hit, Mathf::Infinity, 1 << 2));
    EXPECT_EQ(hit.collider.Get(), struck.GetComponent<CapsuleCollider>());
}

TEST_F(QueryTest, CastsSeeWhereTheLastStepMovedABodyThatJoinedTheirLayersSince) {
    SceneObject& struck = StruckRunner(3);
    RaycastHit hit;
    // Before and after the step, casts on layer 2 pass through the runners and find nothing.
    for (int pass = 0; pass < 2; ++pass) {
        const Vector3 at = struck.GetTransform().Position();
        EXPECT_FALSE(Physics::Raycast(at + Vector3(0, 5, 0), Vector3::Down(), hit, Mathf::Infinity, 1 << 2));
        if (pass == 0) StepPhysics();
    }
    const Vector3 at = struck.GetTransform().Position();
    ASSERT_LT(at.x, -0.8f);
    // The struck runner moves to layer 2 before the next step: the same cast now stops at it where it is.
    struck.SetLayer(2);
    ASSERT_TRUE(Physics::Raycast(at + Vector3(0, 5, 0), Vector3::Down(), hit, Mathf::Infinity, 1 << 2));
    EXPECT_EQ(hit.collider.Get(), struck.GetComponent<CapsuleCollider>());
}

TEST_F(QueryTest, RaycastReportsTheFirstColliderItReachesWithinMaskAndTriggerRules) {
    SceneObject& floor = Floor();
    floor.SetLayer(3);
    SceneObject& pickup = Box("Pickup", {0, 2, 0}, {1, 1, 1}, true);
    SceneObject& cart = Create("Cart");
    cart.GetTransform().SetPosition({5, 1, 0});
    auto& cartBody = cart.AddComponent<RigidBody>();
    cartBody.SetIsKinematic(true);
    SceneObject& wheel = Create("Wheel", &cart.GetTransform());
    wheel.AddComponent<SphereCollider>();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::Down(), hit)); // unbounded, triggers count by default
    EXPECT_EQ(hit.collider.Get(), pickup.GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);

    ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, {0, -2, 0}), hit, Mathf::Infinity, Physics::ALL_LAYERS,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider.Get(), floor.GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::Down(), hit, 5));
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::Down(), hit, Mathf::Infinity, ~(1 << 3) & ~1));

    // A child collider of a body reports the body and its transform.
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, Vector3::Down(), hit));
    EXPECT_EQ(hit.collider.Get(), wheel.GetComponent<SphereCollider>());
    EXPECT_EQ(hit.rigidbody.Get(), &cartBody);
    EXPECT_EQ(hit.transform.Get(), &cart.GetTransform());
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);

    // Starting inside the wheel: the floor below is the first thing met.
    ASSERT_TRUE(Physics::Raycast({5, 1, 0}, Vector3::Down(), hit));
    EXPECT_EQ(hit.collider.Get(), floor.GetComponent<BoxCollider>());
    EXPECT_FALSE(Physics::Raycast({5, 10, 0}, Vector3::Zero(), hit));
}

TEST_F(QueryTest, BoundsFollowPlacementScaleAndPresence) {
    SceneObject& sign = Create("Sign");
    sign.GetTransform().SetPosition({1, 2, 3});
    sign.GetTransform().SetLocalScale({2, 1, 1});
    auto& box = sign.AddComponent<BoxCollider>();
    box.SetSize({2, 1, 1});
    box.SetCenter({0.5f, 0, 0});
    EXPECT_TRUE(ApproximatelyEqual(box.GetBounds().center, {2, 2, 3}));
    EXPECT_TRUE(ApproximatelyEqual(box.GetBounds().Size(), {4, 1, 1}));

    box.SetEnabled(false);
    EXPECT_EQ(box.GetBounds(), Bounds());
}

TEST_F(QueryTest, CastsSeeMovesOfTheLastStepAndSyncedTransforms) {
    Floor();
    SceneObject& ball = Create("Ball");
    ball.GetTransform().SetPosition({0, 3, 0});
    ball.AddComponent<RigidBody>().SetVelocity({20, 0, 0});
    ball.AddComponent<SphereCollider>();
    StepPhysics(10); // flies about 4 units sideways
    RaycastHit hit;
    const float x = ball.GetTransform().Position().x;
    ASSERT_TRUE(Physics::Raycast({x, 10, 0}, Vector3::Down(), hit));
    EXPECT_EQ(hit.collider->GetSceneObject().GetName(), "Ball");

    ball.GetTransform().SetPosition({-8, 3, 0});
    EXPECT_EQ(Physics::Raycast({-8, 10, 0}, Vector3::Down(), hit) ? hit.collider->GetSceneObject().GetName()
                                                                  : "",
              "Floor");
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({-8, 10, 0}, Vector3::Down(), hit));
    EXPECT_EQ(hit.collider->GetSceneObject().GetName(), "Ball");
}

} // namespace
} // namespace gatecrash::testing

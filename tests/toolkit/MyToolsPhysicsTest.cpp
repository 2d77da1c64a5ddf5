/*
 * Checks the velocity and force helpers of MyTools on one rigid body in an installed physics
 * world. The fixture turns gravity off and runs one 0.02 s frame, because the clamps turn the
 * distance left into a velocity by dividing by the frame time. Each test then sets the body's
 * state directly and compares the velocity that is returned or left on the body.
 */
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "support/EngineFixture.h"
#include "toolkit/MyTools.h"

using namespace gatecrash;
using namespace gatecrash::platform;

namespace {

class MyToolsPhysicsTest : public gatecrash::testing::EngineFixture {
protected:
    MyToolsPhysicsTest() {
        PhysicsWorld::Install(Engine());
        body.SetUseGravity(false);
        Step(1, 0.02f); // the frame time the operations read
    }
    // Member initialisers run before the constructor's body, so the RigidBody is added before
    // PhysicsWorld::Install is called.
    RigidBody& body = Create("Body").AddComponent<RigidBody>();
};

TEST_F(MyToolsPhysicsTest, ClampXReachesTheLimitInOneStepAndKeepsTheOtherAxes) {
    body.SetPosition(Vector3(4.9f, 0, 0));
    body.SetVelocity(Vector3(10, 2, -3));
    // The limit is 0.1 away, and 0.1 / 0.02 = 5 is the speed that lands on it in one step.
    const Vector3 clamped = MyTools::RigidbodyClampX(body, -5, 5);
    EXPECT_NEAR(clamped.x, 5.0f, 1e-3f);
    EXPECT_NEAR(clamped.y, 2.0f, 1e-3f);
    EXPECT_NEAR(clamped.z, -3.0f, 1e-3f);
    EXPECT_EQ(body.Velocity(), Vector3(10, 2, -3)); // only answered, not set

    // This form takes the velocity to clamp as an argument; the body supplies the position.
    const Vector3 inside = MyTools::RigidbodyClampX(body, Vector3(-1, 0, 0), -5, 5);
    EXPECT_NEAR(inside.x, -1.0f, 1e-3f);
}

TEST_F(MyToolsPhysicsTest, ClampSetsAVelocityThatStopsAtTheBox) {
    body.SetPosition(Vector3(0, 0, 0));
    body.SetVelocity(Vector3(100, -100, 1));
    MyTools::RigidbodyClamp(body, Vector3(-1, -1, -1), Vector3(1, 1, 1));
    // One unit in 0.02 s is a speed of 50; z moves only 0.02 and keeps its velocity.
    EXPECT_TRUE(ApproximatelyEqual(body.Velocity(), Vector3(50, -50, 1), 1e-3f));
}

TEST_F(MyToolsPhysicsTest, ForceToReachVelocityPushesAcrossTheCurrentMotion) {
    body.SetMass(2);
    body.SetDrag(0);
    body.SetVelocity(Vector3::Zero());
    MyTools::ApplyForceToReachVelocity(body, Vector3(0, 0, 4), 1, ForceMode::VelocityChange);
    EXPECT_TRUE(ApproximatelyEqual(body.Velocity(), Vector3(0, 0, 4), 1e-4f));

    // Moving at the target already: the push along it is removed.
    MyTools::ApplyForceToReachVelocity(body, Vector3(0, 0, 4), 1, ForceMode::VelocityChange);
    EXPECT_TRUE(ApproximatelyEqual(body.Velocity(), Vector3(0, 0, 4), 1e-3f));

    // A zero target or a zero force leaves the motion as it was, rather than braking the body.
    MyTools::ApplyForceToReachVelocity(body, Vector3::Zero(), 1, ForceMode::VelocityChange);
    MyTools::ApplyForceToReachVelocity(body, Vector3(5, 0, 0), 0, ForceMode::VelocityChange);
    EXPECT_TRUE(ApproximatelyEqual(body.Velocity(), Vector3(0, 0, 4), 1e-3f));
}

TEST_F(MyToolsPhysicsTest, AddVelocityScalesByFiftyTimesTheMass) {
    body.SetMass(2);
    body.SetVelocity(Vector3::Zero());
    MyToolsExtensions::AddVelocity(body, Vector3(0, 0.1f, 0), ForceMode::Impulse);
    // The impulse is 0.1 * 50 * 2 = 10, and dividing by the mass of 2 gives 5.
    EXPECT_TRUE(ApproximatelyEqual(body.Velocity(), Vector3(0, 5, 0), 1e-4f));
}

} // namespace

/*
 * Checks how rigid bodies move step by step under forces, drag, gravity, frozen axes, sleep and
 * moving parents. Expected numbers follow from the step length, with velocity updated first and
 * position moved by the new velocity, so the number of steps run matters. Bodies that should not
 * affect each other are placed apart, and some tests add a second body as a comparison.
 */
#include "support/PhysicsFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gatecrash::testing {
namespace {

using namespace platform;

class BodyTest : public PhysicsFixture {
protected:
    // Starts at the origin, so a test with more than one has to move the others away.
    RigidBody& FloatingBody(std::string name, float mass) {
        SceneObject& object = Create(std::move(name));
        auto& body = object.AddComponent<RigidBody>();
        body.SetMass(mass);
        body.SetUseGravity(false);
        object.AddComponent<SphereCollider>();
        return body;
    }
};

// The rows cover the four combinations of dividing by mass or not and multiplying by the step
// length or not.
struct ForceCase {
    ForceMode mode;
    float expectedSpeed; // after one 0.02 s step, for a push of 10 on mass 2
};

TEST_F(BodyTest, ForceModesChangeVelocityAsTheirMeaningSays) {
    const ForceCase cases[] = {
        {ForceMode::Impulse, 5.0f},         // 10 / 2
        {ForceMode::VelocityChange, 10.0f}, // mass ignored
        {ForceMode::Force, 0.1f},           // 10 / 2 * 0.02
        {ForceMode::Acceleration, 0.2f},    // 10 * 0.02
    };
    std::vector<RigidBody*> bodies;
    for (const ForceCase& c : cases) {
        RigidBody& body = FloatingBody("Body", 2);
        // Ten apart on z, across the push along x, so the spheres do not meet.
        body.GetTransform().SetPosition({0, 0, 10.0f * static_cast<float>(bodies.size())});
        body.AddForce({10, 0, 0}, c.mode);
        bodies.push_back(&body);
    }
    StepPhysics();
    for (std::size_t i = 0; i < bodies.size(); ++i)
        EXPECT_NEAR(bodies[i]->Velocity().x, cases[i].expectedSpeed, 1e-4f) << "case " << i;
    // Forces last one step; the instant modes keep their velocity.
    StepPhysics();
    // Row order matters here: index 2 is Force, which would have reached 0.2 had it lasted, and
    // index 0 is Impulse.
    EXPECT_NEAR(bodies[2]->Velocity().x, 0.1f, 1e-4f);
    EXPECT_NEAR(bodies[0]->GetTransform().Position().x, 5.0f * 0.04f, 1e-4f);
}

TEST_F(BodyTest, FrozenPositionXAndRotationsHoldUnderASidewaysPush) {
    Floor();
    SceneObject& frozen = Capsule("Frozen", {0, 1, 0});
    auto& body = *frozen.GetComponent<RigidBody>();
    body.SetConstraints(RigidBodyConstraints::FreezePositionX | RigidBodyConstraints::FreezeRotation);
    SceneObject& free = Capsule("Free", {5, 1, 0});
    for (int i = 0; i < 50; ++i) {
        // Off-centre pushes: sideways, forward and a twist from the floor's friction.
        body.AddForce({200, 0, 30}, ForceMode::Force);
        // The same push on an unfrozen capsule shows that it is strong enough to move one; without
        // it the frozen checks could pass for want of force.
        free.GetComponent<RigidBody>()->AddForce({200, 0, 30}, ForceMode::Force);
        StepPhysics();
    }
    // Compared without tolerance: a frozen axis must gain nothing, not even a small correction
    // from the floor contact.
    EXPECT_EQ(frozen.GetTransform().Position().x, 0.0f);
    EXPECT_EQ(body.Velocity().x, 0.0f);
    EXPECT_GT(frozen.GetTransform().Position().z, 1.0f); // the free axes still move
    EXPECT_EQ(frozen.GetTransform().Rotation(), Quaternion::Identity());
    EXPECT_EQ(body.AngularVelocity(), Vector3::Zero());
    EXPECT_GT(free.GetTransform().Position().x, 6.0f);
}

// Carries its object forward each frame, the way a spline follower moves a wagon.
class Carrier : public Component {
public:
    // Covers 6 * 40 / 60 = 4 in the 40 frames of the test, which checks for more than 3.5.
    void OnUpdate() override { GetTransform().Translate({0, 0, 6 * Time::DeltaTime()}, Space::World); }
};

// The twin has no parent but the same start height, mass and impulse, so the rider's local height
// must match its world height in each frame.
TEST_F(BodyTest, BodyUnderAMovingParentKeepsTheHeightAnImpulseGaveIt) {
    SceneObject& wagon = Create("Wagon");
    wagon.AddComponent<Carrier>();
    SceneObject& rider = Create("Rider", &wagon.GetTransform());
    rider.GetTransform().SetLocalPosition({0, 1, 0.5f});
    auto& riderBody = rider.AddComponent<RigidBody>();
    rider.AddComponent<SphereCollider>();
    RigidBody& twin = FloatingBody("Twin", 1);
    twin.SetUseGravity(true);
    twin.GetTransform().SetPosition({10, 1, 0});

    riderBody.AddForce({0, 5, 0}, ForceMode::Impulse);
    twin.AddForce({0, 5, 0}, ForceMode::Impulse);
    float highest = 0;
    for (int frame = 0; frame < 40; ++frame) {
        // A frame is shorter than the 0.02 s step, so some frames run no step; the wagon still
        // moves in them and the rider must keep its place.
        Step(1, 1.0f / 60.0f); // frames and steps interleave unevenly
        const Vector3 local = rider.GetTransform().LocalPosition();
        EXPECT_NEAR(local.y, twin.GetTransform().Position().y, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(local.z, 0.5f, 1e-4f) << "frame " << frame;
        highest = std::max(highest, local.y);
    }
    EXPECT_GT(wagon.GetTransform().Position().z, 3.5f);
    // The formula gives about 2.27. Stepping peaks some 0.05 lower, hence the wide tolerance.
    EXPECT_NEAR(highest, 1 + 25 / (2 * 9.81f), 0.15f); // v^2 / 2g above the start
}

// Each step multiplies the speed by 1 / 1.06, so ten steps bring 10 down to about 5.58.
TEST_F(BodyTest, DragSlowsByOneOverOnePlusDragTimesStep) {
    RigidBody& body = FloatingBody("Body", 1);
    body.SetDrag(3);
    body.SetVelocity({0, 0, 10});
    StepPhysics(10);
    EXPECT_NEAR(body.Velocity().z, 10 * std::pow(1 / (1 + 3 * STEP), 10.0f), 1e-3f);
}

TEST_F(BodyTest, GravityIsTheWorldsAndCanBeChangedOrIgnored) {
    RigidBody& falling = FloatingBody("Falling", 1);
    falling.SetUseGravity(true);
    RigidBody& floating = FloatingBody("Floating", 1);
    floating.GetTransform().SetPosition({5, 0, 0});
    EXPECT_EQ(Physics::Gravity(), Vector3(0, -9.81f, 0));

    StepPhysics();
    EXPECT_NEAR(falling.Velocity().y, -9.81f * STEP, 1e-5f);
    Physics::SetGravity({0, -20, 0});
    StepPhysics();
    // Speed adds up over both steps: -0.1962 and then -0.4 make -0.5962.
    EXPECT_NEAR(falling.Velocity().y, (-9.81f - 20) * STEP, 1e-5f);
    EXPECT_EQ(floating.Velocity(), Vector3::Zero());
    EXPECT_EQ(floating.GetTransform().Position(), Vector3(5, 0, 0));

    // One Bullet step per engine step, of whatever length the step has now.
    const float before = falling.Velocity().y;
    Time::SetFixedDeltaTime(0.005f);
    // The frame is as long as the new fixed step, so one step runs and adds -0.1.
    Step(1, 0.005f);
    EXPECT_NEAR(falling.Velocity().y - before, -20 * 0.005f, 1e-5f);
}

// Chains of three bodies, each under the one before, drop onto the floor side by side (far more of them than
// the write-back hands one worker). Each transform must end where its own body is, written after the bodies
// above it, and be remembered as written: a body whose write looked like a move by code would be woken every
// step and never fall asleep.
TEST_F(BodyTest, NestedBodiesLandWhereBulletHasThemAndFallAsleep) {
    Floor();
    constexpr int CHAINS = 100;
    std::vector<RigidBody*> bodies;
    for (int chain = 0; chain < CHAINS; ++chain) {
        Transform* parent = nullptr;
        for (int link = 0; link < 3; ++link) {
            SceneObject& object = Create("Link", parent);
            // World positions, so the grid does not depend on the parent. Chain 45, link 2 starts
            // at x -9, height 1.1 and z 0, because 45 / 20 is cut to 2. At these distances the
            // unit boxes do not touch.
            object.GetTransform().SetPosition({-19.0f + (chain % 20) * 2,
                                               0.5f + link * 0.3f + chain % 3 * 0.2f,
                                               -18.0f + link * 2 + chain / 20 * 7});
            object.AddComponent<BoxCollider>();
            bodies.push_back(&object.AddComponent<RigidBody>());
            parent = &object.GetTransform();
        }
    }
    // After 0.2 s the higher boxes are still falling, so poses are compared while parents and
    // children move.
    StepPhysics(10);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const Vector3 gap = bodies[i]->GetTransform().Position() - bodies[i]->Position();
        EXPECT_LT(gap.Magnitude(), 1e-4f) << "link " << i % 3 << " of chain " << i / 3;
    }
    StepPhysics(300);
    const auto asleep =
        std::ranges::count_if(bodies, [](const RigidBody* body) { return body->IsSleeping(); });
    EXPECT_EQ(asleep, static_cast<long>(bodies.size()));
}

TEST_F(BodyTest, CollidersMoveWithTheNearestBodyAboveThemAndStandStillWithoutOne) {
    SceneObject& truck = Create("Truck");
    SceneObject& trailer = Create("Trailer", &truck.GetTransform());
    SceneObject& crate = Create("Crate", &trailer.GetTransform());
    auto& box = crate.AddComponent<BoxCollider>();
    EXPECT_EQ(box.AttachedRigidbody(), nullptr);

    auto& truckBody = truck.AddComponent<RigidBody>();
    EXPECT_EQ(box.AttachedRigidbody(), &truckBody);
    auto& trailerBody = trailer.AddComponent<RigidBody>();
    EXPECT_EQ(box.AttachedRigidbody(), &trailerBody);
    crate.GetTransform().SetParent(&truck.GetTransform());
    StepPhysics();
    EXPECT_EQ(box.AttachedRigidbody(), &truckBody);

    truck.GetComponent<RigidBody>()->SetEnabled(false);
    EXPECT_EQ(box.AttachedRigidbody(), nullptr);
    // Read after the truck's body is off, because the earlier step let the truck fall a little and
    // carry the crate along.
    const Vector3 resting = crate.GetTransform().Position();
    StepPhysics(10);
    EXPECT_EQ(crate.GetTransform().Position(), resting);
    EXPECT_LT(trailer.GetTransform().Position().y, -0.1f); // the trailer's own body still falls
}

TEST_F(BodyTest, TurningDynamicTakesAnImpulseAtOnceAndKinematicIgnoresForces) {
    Floor();
    SceneObject& player = Capsule("Player", {0, 1, 0});
    auto& body = *player.GetComponent<RigidBody>();
    body.SetIsKinematic(true);
    // Must be dropped, not stored: kept until the body turns dynamic, it would make the speed
    // below about 105 instead of 4.8.
    body.AddForce({0, 100, 0}, ForceMode::Impulse);
    StepPhysics(5);
    EXPECT_EQ(player.GetTransform().Position(), Vector3(0, 1, 0));

    body.SetIsKinematic(false);
    // No step lies between the switch and this impulse, so the switch has to take effect at once.
    // One step then raises the capsule by about 0.096.
    body.AddForce({0, 5, 0}, ForceMode::Impulse);
    StepPhysics();
    EXPECT_NEAR(body.Velocity().y, 5 - 9.81f * STEP, 1e-3f);
    EXPECT_GT(player.GetTransform().Position().y, 1.05f);
}

TEST_F(BodyTest, SleepingBodyWakesWhenCodeMovesIt) {
    Floor();
    SceneObject& crate = Capsule("Crate", {0, 1, 0});
    auto& body = *crate.GetComponent<RigidBody>();
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    // Sleeping bodies are not moved by the simulation, so without a wake-up the crate would hang
    // at height 3.
    crate.GetTransform().SetPosition({0, 3, 0});
    // Ten steps fall only about 0.2, so the crate cannot have landed and gone back to sleep.
    StepPhysics(10);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_LT(crate.GetTransform().Position().y, 3.0f);
}

} // namespace
} // namespace gatecrash::testing

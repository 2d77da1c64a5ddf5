/*
 * Checks a joint that holds a physics body at a set distance from one or two anchors. Tests build
 * a weight through one fixture helper, then either call the joint's setup and physics step by
 * hand, to compare exact numbers, or run the physics world and look at where the body ends up. The
 * fixture remembers the body made last, so a test with two weights has to save the first pointer
 * itself.
 */
#include "combat/DistanceJoint3D.h"

#include "support/PhysicsFixture.h"

#include <cmath>
#include <functional>

namespace gatecrash::testing {
namespace {

using namespace platform;

class DistanceJoint3DTest : public PhysicsFixture {
protected:
    // A small sphere body at `position` with a joint whose settings `configure` fills before its creation.
    DistanceJoint3D& MakeJoint(const Vector3& position,
                               const std::function<void(DistanceJoint3D&)>& configure, bool gravity = false) {
        // The settings must be in place before the joint starts up, as start-up reads them:
        // activeOnAwake decides play, and the anchors decide CalculateMethod. The batch delays
        // that start-up until configure has run.
        Scene().BeginCreationBatch();
        SceneObject& object = Create("Weight");
        object.GetTransform().SetPosition(position);
        object.AddComponent<SphereCollider>().SetRadius(0.1f);
        body = &object.AddComponent<RigidBody>();
        body->SetUseGravity(gravity);
        auto& joint = object.AddComponent<DistanceJoint3D>();
        configure(joint);
        Scene().EndCreationBatch();
        return joint;
    }

    Transform* Anchor(const Vector3& position) {
        SceneObject& anchor = Create("Anchor");
        anchor.GetTransform().SetPosition(position);
        return &anchor.GetTransform();
    }

    // Body of the latest MakeJoint call; a further call overwrites it.
    RigidBody* body = nullptr;
};

TEST_F(DistanceJoint3DTest, MeasuresItsDistanceAtStart) {
    const struct {
        bool two;
        bool measure;
        float expected;
    } cases[] = {{false, true, 5}, {true, true, 6.5f}, {true, false, 2}, {false, false, 2}};
    // With one anchor the measured distance is 4 and the offset makes it 5. Without measuring,
    // Distance stays at the 2 set here and the offset of 1 is not added.
    for (const auto& c : cases) {
        DistanceJoint3D& joint = MakeJoint({0, 0, 0}, [&](DistanceJoint3D& j) {
            j.ConnectedRigidbody = Anchor({4, 0, 0});
            if (c.two) j.SecondConnectedRigidbody = Anchor({0, 6, 0});
            j.DetermineDistanceOnStart = c.measure;
            j.Distance = 2;
            j.distanceOffset = 1;
        });
        Step();
        EXPECT_NEAR(joint.Distance, c.expected, 1e-5f) << "two " << c.two << " measure " << c.measure;
        EXPECT_NE(joint.CalculateMethod, nullptr);
        // The next weight is created at the same origin, so this one has to go first or the two
        // spheres would overlap.
        Scene().DestroyImmediate(joint.GetSceneObject());
    }
}

TEST_F(DistanceJoint3DTest, OneAnchorStepSnapsOntoTheSphereAndKeepsCrossVelocity) {
    DistanceJoint3D& joint = MakeJoint({3, 0, 0}, [&](DistanceJoint3D& j) {
        j.ConnectedRigidbody = Anchor({0, 0, 0});
        j.DetermineDistanceOnStart = false;
        j.Distance = 2;
    });
    joint.Setup();
    // Along x the body is 1 too far out and still moving outwards at 5. The step puts it at 2 and
    // drops all x velocity, while z keeps 1 × 0.9. The fixture turned the body's own gravity off,
    // so the -0.981 in y comes from the joint.
    body->SetVelocity({5, 0, 1});
    joint.OnPhysicsStep();
    EXPECT_TRUE(ApproximatelyEqual(body->Position(), {2, 0, 0}));
    // (c + velocity + gravity × 0.1) without its part along c, damped by 1 - 5 × 0.02.
    EXPECT_TRUE(ApproximatelyEqual(body->Velocity(), Vector3(0, -0.981f, 1) * 0.9f, 1e-4f));
}

TEST_F(DistanceJoint3DTest, TwoAnchorStepCorrectsByTheStepLength) {
    DistanceJoint3D& joint = MakeJoint({0, 4, 0}, [&](DistanceJoint3D& j) {
        j.ConnectedRigidbody = Anchor({-3, 0, 0});
        j.SecondConnectedRigidbody = Anchor({3, 0, 0});
        j.DetermineDistanceOnStart = false;
        j.Distance = 3;
    });
    joint.Setup();
    body->SetVelocity({1, 0, 0});
    joint.OnPhysicsStep();
    // Both anchors are 5 away, 2 more than Distance. The body moves 2 × 0.02 = 0.04 towards their
    // midpoint, to y = 3.96, instead of snapping as with one anchor. Gravity points along that
    // same line, so it leaves no trace in the velocity.
    EXPECT_TRUE(ApproximatelyEqual(body->Position(), {0, 4 - 2 * 0.02f, 0}));
    EXPECT_TRUE(ApproximatelyEqual(body->Velocity(), {0.9f, 0, 0}, 1e-4f));
}

TEST_F(DistanceJoint3DTest, HoldsAFallingWeightOnItsRope) {
    MakeJoint(
        {0, -2, 1},
        [&](DistanceJoint3D& j) {
            j.ConnectedRigidbody = Anchor({0, 0, 0});
        },
        true);
    StepPhysics(200);
    // No distance is configured, so the rope keeps its starting length, √(0² + 2² + 1²) = √5. The
    // weight starts off to the side and swings, hence the wide tolerance.
    EXPECT_NEAR(body->Position().Magnitude(), std::sqrt(5.0f), 0.1f);
}

TEST_F(DistanceJoint3DTest, WithoutAnchorOrWhenStoppedTheBodyFallsFreely) {
    DistanceJoint3D& loose = MakeJoint(
        {0, 10, 0}, [](DistanceJoint3D&) {}, true);
    EXPECT_EQ(loose.CalculateMethod, nullptr);
    // Saved because the next MakeJoint call points body at the second weight.
    RigidBody* looseBody = body;
    DistanceJoint3D& stopped = MakeJoint(
        {5, 10, 0},
        [&](DistanceJoint3D& j) {
            j.ConnectedRigidbody = Anchor({5, 12, 0});
            j.activeOnAwake = false;
        },
        true);
    EXPECT_FALSE(stopped.play);
    StepPhysics(20);
    // At 0.02 s a step, 20 steps are 0.4 s, a fall of about 0.8 from y = 10.
    EXPECT_LT(body->Position().y, 9.5f);
    EXPECT_NEAR(body->Position().y, looseBody->Position().y, 0.05f);

    stopped.Play();
    StepPhysics(5);
    // By now the weight hangs about 2.8 below its anchor. Play pulls it back to 2, the distance it
    // had at creation.
    EXPECT_NEAR(Vector3::Distance(body->Position(), {5, 12, 0}), 2, 0.05f);
    stopped.Stop();
    EXPECT_FALSE(stopped.play);
}

TEST_F(DistanceJoint3DTest, LosingAnAnchorStopsTheJointWithAWarning) {
    Transform* anchor = Anchor({0, 3, 0});
    DistanceJoint3D& joint = MakeJoint({0, 0, 0}, [&](DistanceJoint3D& j) { j.ConnectedRigidbody = anchor; });
    StepPhysics();
    Scene().DestroyImmediate(anchor->GetSceneObject());
    StepPhysics(2);
    EXPECT_EQ(joint.CalculateMethod, nullptr);
    // Two steps run after the anchor is gone, yet the warning appears once, since the joint clears
    // its method when it stops.
    EXPECT_EQ(Logs().Count("DistanceJoint3D on 'Weight' lost its body or an anchor; the joint stops."), 1);
}

} // namespace
} // namespace gatecrash::testing

#include "support/PhysicsFixture.h"

namespace gatecrash::testing {
namespace {

using namespace platform;
using Events = std::vector<std::string>;

// Drives its body forward like a runner: each physics step the forward speed is set, gravity left alone.
class ForwardDriver : public Component {
public:
    void OnPhysicsStep() override {
        auto* body = GetComponent<RigidBody>();
        zBeforeStep.push_back(body->Position().z);
        body->SetVelocity({0, body->Velocity().y, SPEED});
    }
    static constexpr float SPEED = 5;
    std::vector<float> zBeforeStep; // index i: the pose step i + 1 starts from
};

class ContactsTest : public PhysicsFixture {};

TEST_F(ContactsTest, BodyDrivenAlongTheFloorEntersAndLeavesATriggerAtTheExpectedSteps) {
    Floor();
    SceneObject& runner = Capsule("Runner", {0, 1, 0});
    runner.GetComponent<RigidBody>()->SetConstraints(RigidBodyConstraints::FreezeRotation);
    auto& driver = runner.AddComponent<ForwardDriver>();
    auto& runnerLog = runner.AddComponent<ContactRecorder>();
    // The trigger spans z 1.45 .. 2.45; the capsule reaches 0.5 ahead of and behind its centre.
    auto& gateLog = Box("Gate", {0, 1, 1.95f}, {4, 4, 1}, true).AddComponent<ContactRecorder>();

    StepPhysics(40);

    // The floor contact begins once and holds while the body slides.
    ASSERT_EQ(runnerLog.Summary(), (Events{"CollisionBegin:Floor", "TriggerBegin:Gate", "TriggerEnd:Gate"}));
    ASSERT_EQ(gateLog.Summary(), (Events{"TriggerBegin:Runner", "TriggerEnd:Runner"}));
    // Contacts of a step are those of the pose it started from: 5 units/s is 0.1 per step, so the front
    // passes 1.45 at the start of step 11 and the back passes 2.45 at the start of step 31.
    const auto begin = runnerLog.First("TriggerBegin")->step;
    const auto end = runnerLog.First("TriggerEnd")->step;
    EXPECT_EQ(begin, 11u);
    EXPECT_EQ(end, 31u);
    const auto& z = driver.zBeforeStep;
    EXPECT_LE(z[begin - 2] + 0.5f, 1.45f);
    EXPECT_GT(z[begin - 1] + 0.5f, 1.45f);
    EXPECT_LE(z[end - 2] - 0.5f, 2.45f);
    EXPECT_GT(z[end - 1] - 0.5f, 2.45f);
    EXPECT_EQ(gateLog.First("TriggerBegin")->step, begin);
    EXPECT_NEAR(runner.GetTransform().Position().y, 1.0f, 0.01f); // it ran on the floor all the way
}

TEST_F(ContactsTest, BodyOfSeveralCollidersSlidesAlongTheFloorWithoutLosingIt) {
    Floor();
    SceneObject& cart = Capsule("Cart", {0, 1, -10});
    cart.GetComponent<RigidBody>()->SetConstraints(RigidBodyConstraints::FreezeRotation);
    SceneObject& wheel = Create("Wheel", &cart.GetTransform());
    wheel.GetTransform().SetLocalPosition({1, -0.6f, 0});
    wheel.AddComponent<SphereCollider>().SetRadius(0.4f);
    cart.AddComponent<ForwardDriver>();
    auto& log = cart.AddComponent<ContactRecorder>();

    StepPhysics(150);

    EXPECT_EQ(log.Summary(), (Events{"CollisionBegin:Floor", "CollisionBegin:Floor"})); // capsule, wheel
    EXPECT_GT(cart.GetTransform().Position().z, 3.0f);
}

TEST_F(ContactsTest, SleepingBodyStaysInsideItsTrigger) {
    Floor();
    SceneObject& crate = Capsule("Crate", {0, 1, 0});
    auto& zoneLog = Box("Zone", {0, 1, 0}, {3, 3, 3}, true).AddComponent<ContactRecorder>();
    StepPhysics(2);
    crate.GetComponent<RigidBody>()->Sleep();
    StepPhysics(20);
    EXPECT_TRUE(crate.GetComponent<RigidBody>()->IsSleeping());
    EXPECT_EQ(zoneLog.Summary(), (Events{"TriggerBegin:Crate"}));
}

TEST_F(ContactsTest, KinematicBodyMovedByCodeTouchesTriggersAndPushesDynamicBodies) {
    SceneObject& platform = Create("Platform");
    platform.AddComponent<RigidBody>().SetIsKinematic(true);
    platform.AddComponent<BoxCollider>();
    auto& platformLog = platform.AddComponent<ContactRecorder>();
    auto& zoneLog = Box("Zone", {5, 0, 0}, {1, 1, 1}, true).AddComponent<ContactRecorder>();
    SceneObject& crate = Create("Crate");
    crate.GetTransform().SetPosition({10, 0, 0});
    crate.AddComponent<RigidBody>().SetUseGravity(false);
    crate.AddComponent<BoxCollider>();
    Box("Wall", {0, 0, 3}, {1, 1, 1}, false); // static: a kinematic body passes through it silently

    platform.GetTransform().SetPosition({0, 0, 3});
    StepPhysics();
    platform.GetTransform().SetPosition({5, 0, 0});
    StepPhysics();
    EXPECT_EQ(platformLog.Summary(), (Events{"TriggerBegin:Zone"}));
    EXPECT_EQ(zoneLog.Summary(), (Events{"TriggerBegin:Platform"}));

    // Sweeping into the crate pushes it along +X and is reported as a collision.
    for (int i = 0; i < 20; ++i) {
        platform.GetTransform().Translate({0.25f, 0, 0}, Space::World);
        StepPhysics();
    }
    EXPECT_EQ(platformLog.Summary(),
              (Events{"TriggerBegin:Zone", "TriggerEnd:Zone", "CollisionBegin:Crate"}));
    EXPECT_GT(crate.GetTransform().Position().x, 10.5f);
    EXPECT_GT(crate.GetComponent<RigidBody>()->Velocity().x, 1.0f);
}

TEST_F(ContactsTest, BothSidesHearAboutTheOtherColliderAndItsBody) {
    SceneObject& floor = Floor();
    auto& floorLog = floor.AddComponent<ContactRecorder>();
    auto& mistLog = Box("Mist", {0, 2, 0}, {4, 1, 4}, true).AddComponent<ContactRecorder>();
    // The body's collider sits on a child object: both objects hear the contacts of that collider.
    SceneObject& ball = Create("Ball");
    ball.GetTransform().SetPosition({0, 4, 0});
    auto& body = ball.AddComponent<RigidBody>();
    auto& ballLog = ball.AddComponent<ContactRecorder>();
    SceneObject& shell = Create("Shell", &ball.GetTransform());
    auto& sphere = shell.AddComponent<SphereCollider>();
    auto& shellLog = shell.AddComponent<ContactRecorder>();
    ASSERT_EQ(sphere.AttachedRigidbody(), &body);

    StepPhysics(100);

    for (const ContactRecorder* side : {&ballLog, &shellLog})
        EXPECT_EQ(side->Summary(), (Events{"TriggerBegin:Mist", "TriggerEnd:Mist", "CollisionBegin:Floor"}));
    EXPECT_EQ(mistLog.Summary(), (Events{"TriggerBegin:Shell", "TriggerEnd:Shell"}));
    EXPECT_EQ(floorLog.Summary(), (Events{"CollisionBegin:Shell"}));

    const Collision& ballSees = ballLog.First("CollisionBegin")->collision;
    EXPECT_EQ(ballSees.collider.Get(), floor.GetComponent<BoxCollider>());
    EXPECT_EQ(ballSees.rigidbody.Get(), nullptr);
    EXPECT_EQ(ballSees.transform.Get(), &floor.GetTransform());
    ASSERT_FALSE(ballSees.contacts.empty());
    EXPECT_NEAR(ballSees.contacts[0].point.y, 0.0f, 0.05f);  // the first contact is found a little inside
    EXPECT_NEAR(ballSees.contacts[0].normal.y, 1.0f, 1e-3f); // from the floor towards the ball
    EXPECT_GT(ballSees.relativeVelocity.y, 3.0f);            // the floor comes up at the falling ball

    const Collision& floorSees = floorLog.First("CollisionBegin")->collision;
    EXPECT_EQ(floorSees.collider.Get(), &sphere);
    EXPECT_EQ(floorSees.rigidbody.Get(), &body);
    EXPECT_EQ(floorSees.sceneObject.Get(), &ball); // the body's object, not the collider's
    EXPECT_EQ(floorSees.transform.Get(), &ball.GetTransform());
    EXPECT_NEAR(floorSees.contacts[0].normal.y, -1.0f, 1e-3f);
}

TEST_F(ContactsTest, LeavingTheWorldMidContactEndsOrDropsThePairSafely) {
    Floor();
    auto& zoneLog = Box("Zone", {0, 1, 0}, {10, 2, 10}, true).AddComponent<ContactRecorder>();
    SceneObject& left = Capsule("Left", {-2, 1, 0});
    SceneObject& right = Capsule("Right", {2, 1, 0});
    StepPhysics(2);
    ASSERT_EQ(zoneLog.Count("TriggerBegin"), 2);

    left.SetActive(false);  // exit reported to the side still there
    Scene().Destroy(right); // gone at the end of the frame: nothing left to name, dropped
    StepPhysics(3);
    EXPECT_EQ(zoneLog.Summary(), (Events{"TriggerBegin:Left", "TriggerBegin:Right", "TriggerEnd:Left"}));

    left.SetActive(true);
    StepPhysics(2);
    EXPECT_EQ(zoneLog.Count("TriggerBegin"), 3);
    EXPECT_FALSE(Logs().HasErrors());
}

// The pair goes on touching while its collider changes bodies; what the other side is told follows.
TEST_F(ContactsTest, ColliderTakenOverByANearerBodyMidContactIsReportedWithThatBody) {
    auto& floorLog = Floor().AddComponent<ContactRecorder>();
    SceneObject& ball = Create("Ball");
    ball.GetTransform().SetPosition({0, 0.5f, 0});
    auto& first = ball.AddComponent<RigidBody>();
    SceneObject& shell = Create("Shell", &ball.GetTransform());
    shell.AddComponent<SphereCollider>();
    StepPhysics(10);
    ASSERT_EQ(floorLog.Summary(), (Events{"CollisionBegin:Shell"}));
    ASSERT_EQ(floorLog.entries.back().collision.rigidbody.Get(), &first);

    auto& second = shell.AddComponent<RigidBody>();
    StepPhysics(5);
    shell.SetActive(false);
    StepPhysics(2);

    ASSERT_EQ(floorLog.Summary(), (Events{"CollisionBegin:Shell", "CollisionEnd:Shell"}));
    EXPECT_EQ(floorLog.entries.back().collision.rigidbody.Get(), &second);
    EXPECT_EQ(floorLog.entries.back().collision.sceneObject.Get(), &shell);
}

// Destroys whatever enters it, at once, from inside the contact report.
class Shredder : public Component {
public:
    void OnTriggerBegin(Collider& other) override { GetScene().DestroyImmediate(other.GetSceneObject()); }
};

TEST_F(ContactsTest, ListenerDestroyingTheOtherSideStopsFurtherReportsAboutIt) {
    Floor();
    SceneObject& shredder = Box("Shredder", {0, 1, 0}, {4, 2, 4}, true);
    shredder.AddComponent<Shredder>();
    auto& shredderLog = shredder.AddComponent<ContactRecorder>();
    Capsule("Victim", {0, 1, 0}).AddComponent<ContactRecorder>();
    Capsule("Other", {1, 1, 0});

    StepPhysics(3);

    // The shredder's own recorder comes after the shredder, so it never sees the victims.
    EXPECT_TRUE(shredderLog.entries.empty());
    EXPECT_EQ(Scene().Find("Victim"), nullptr);
    EXPECT_EQ(Scene().Find("Other"), nullptr);
}

// Gives another object an ear when its own second collision begins.
class Enlister : public Component {
public:
    void OnCollisionBegin(const Collision& /*collision*/) override {
        if (++begins == 2) recruit = &other->AddComponent<ContactRecorder>();
    }
    SceneObject* other = nullptr;
    ContactRecorder* recruit = nullptr;
    int begins = 0;
};

// The second landing has nobody to hear it when the step ends (everything there went deaf on the first),
// but the other body's listener changes that before its turn.
TEST_F(ContactsTest, ReportNobodyCouldHearIsHeardByAListenerAddedEarlierInTheSameStep) {
    Floor();
    SceneObject& first = Capsule("First", {-2, 1, 0});
    SceneObject& second = Capsule("Second", {2, 1, 0});
    auto& enlister = first.AddComponent<Enlister>();
    enlister.other = &second;
    StepPhysics(5);
    ASSERT_EQ(enlister.begins, 1);

    first.GetTransform().SetPosition({-2, 3, 0});
    second.GetTransform().SetPosition({2, 3, 0});
    StepPhysics(60);

    ASSERT_EQ(enlister.begins, 2);
    ASSERT_NE(enlister.recruit, nullptr);
    EXPECT_EQ(enlister.recruit->Summary(), (Events{"CollisionBegin:Floor"}));
}

// Takes the rigid body off its own side the moment a collision begins.
class BodyBreaker : public Component {
public:
    void OnCollisionBegin(const Collision& /*collision*/) override {
        if (RigidBody* body = GetSceneObject().GetComponentInParent<RigidBody>())
            GetScene().DestroyImmediate(*body);
    }
};

// A side hears the collision as the step left it, though what it is told about changed since: here the
// other side lost its body to an earlier listener, and the object named is still the body's.
TEST_F(ContactsTest, CollisionsTellWhatTheStepLeftWhateverEarlierListenersChanged) {
    SceneObject& ground = Create("Ground");
    ground.AddComponent<RigidBody>().SetIsKinematic(true);
    SceneObject& top = BoxObject(Scene(), "Top", {0, -0.5f, 0}, {40, 1, 40}, false);
    top.GetTransform().SetParent(&ground.GetTransform());
    top.AddComponent<BodyBreaker>();
    auto& ballLog = Capsule("Ball", {0, 3, 0}).AddComponent<ContactRecorder>();

    StepPhysics(60);

    ASSERT_EQ(ballLog.Count("CollisionBegin"), 1);
    const Collision& seen = ballLog.First("CollisionBegin")->collision;
    EXPECT_EQ(seen.collider.Get(), top.GetComponent<BoxCollider>());
    EXPECT_EQ(seen.rigidbody.Get(), nullptr);
    EXPECT_EQ(seen.sceneObject.Get(), &ground);
    EXPECT_EQ(seen.transform.Get(), &ground.GetTransform());
    ASSERT_FALSE(seen.contacts.empty());
    EXPECT_NEAR(seen.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(ground.GetComponent<RigidBody>(), nullptr);
}

TEST_F(ContactsTest, IgnoredLayerPairsDoNotTouch) {
    Floor().SetLayer(8);
    SceneObject& ghost = Capsule("Ghost", {0, 1.2f, 0});
    ghost.SetLayer(9);
    SceneObject& solid = Capsule("Solid", {3, 1.2f, 0});
    solid.SetLayer(9);
    StepPhysics(30);
    ASSERT_NEAR(ghost.GetTransform().Position().y, 1.0f, 0.02f); // resting on the floor

    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    StepPhysics(40);
    EXPECT_LT(ghost.GetTransform().Position().y, 0.0f);
    EXPECT_LT(solid.GetTransform().Position().y, 0.0f);
    EXPECT_THROW(Physics::IgnoreLayerCollision(32, 0), std::out_of_range);
}

} // namespace
} // namespace gatecrash::testing

/*
 * Checks how the camera rig follows a target and how its lens and local offset change, at once or
 * over time. The fixture builds a player, a rig and a camera below the rig. A test adds the
 * manager to the rig, sets its fields before the first step, moves the player and compares the
 * rig's position after further steps. The first step matters, because the offset between rig and
 * player is measured there, from the positions the constructor set.
 */
#include "flow/CameraManager.h"
#include "platform/camera/Camera.h"
#include "platform/tween/TweenEngine.h"
#include "support/EngineFixture.h"

using namespace gatecrash;
using namespace gatecrash::platform;

namespace {

class CameraManagerTest : public gatecrash::testing::EngineFixture {
protected:
    // The objects declared below already exist when this body runs. The rig starts at (0, 5, -10)
    // and the player at (0, 1, 0), so the measured offset in these tests is (0, 4, -10).
    CameraManagerTest() {
        TweenEngine::Install(Engine());
        player.GetTransform().SetPosition(Vector3(0, 1, 0));
        rig.GetTransform().SetPosition(Vector3(0, 5, -10));
        camera.GetTransform().SetParent(&rig.GetTransform(), false);
        cameraComponent.fieldOfView = 60;
    }
    // Call it at most once in a test, before the first `Step`, so that the fields are in place
    // when the manager's first frame runs.
    CameraManager& Manager(bool follow, bool lerp = false) {
        auto& manager = rig.AddComponent<CameraManager>();
        manager.follow = follow;
        manager.lerp = lerp;
        manager.targetPlayer = &player.GetTransform();
        return manager;
    }
    Vector3 RigPosition() { return rig.GetTransform().Position(); }

    // The order of these members matters: they are initialised from top to bottom, and
    // `cameraComponent` needs `camera`.
    SceneObject& player = Create("Player");
    SceneObject& rig = Create("Rig");
    SceneObject& camera = Create("Camera");
    Camera& cameraComponent = camera.AddComponent<Camera>();
};

TEST_F(CameraManagerTest, PublishesItselfAndTheCameraAmongItsChildren) {
    CameraManager& manager = Manager(false);
    // No step has run yet, so the manager must publish both pointers while it is being added.
    EXPECT_EQ(CameraManager::inst.Get(), &manager);
    EXPECT_EQ(CameraManager::_camera.Get(), &cameraComponent);
}

TEST_F(CameraManagerTest, WithoutFollowTheRigStaysButLensOperationsWork) {
    CameraManager& manager = Manager(false);
    Step();
    player.GetTransform().SetPosition(Vector3(3, 3, 30));
    Step(10);
    EXPECT_EQ(RigPosition(), Vector3(0, 5, -10));
    EXPECT_FLOAT_EQ(manager.orgFieldOfView, 60);
    manager.SetFieldOfView(50, false, false, 0);
    EXPECT_FLOAT_EQ(cameraComponent.fieldOfView, 50);
    manager.SetLocalOffset(Vector3(0, 1, 2), false, 0);
    EXPECT_EQ(camera.GetTransform().LocalPosition(), Vector3(0, 1, 2));
}

TEST_F(CameraManagerTest, FieldOfViewByRateIsClampedBetweenTheLimits) {
    CameraManager& manager = Manager(false);
    // A rate runs from 45 at 0 to 70 at 1, so 0.5 gives 45 + 0.5 * 25 = 57.5. Rates outside that
    // range end at the nearer limit.
    for (const auto& [rate, fov] :
         {std::pair{0.5f, 57.5f}, {-1.0f, 45.0f}, {0.0f, 45.0f}, {1.0f, 70.0f}, {3.0f, 70.0f}}) {
        manager.SetFieldOfView(rate, true, false, 0);
        EXPECT_FLOAT_EQ(cameraComponent.fieldOfView, fov) << rate;
    }
}

TEST_F(CameraManagerTest, AnimatedChangesAreTweenedOverTheirDuration) {
    CameraManager& manager = Manager(false);
    Step();
    manager.SetFieldOfView(65, false, true, 1);
    manager.SetLocalOffset(Vector3(0, 2, 0), true, 1);
    // Half of the one second duration, so the view must lie strictly between 60 and 65. The next
    // advance brings the total to 1.1 seconds, past the end.
    Advance(0.5f);
    EXPECT_GT(cameraComponent.fieldOfView, 60);
    EXPECT_LT(cameraComponent.fieldOfView, 65);
    Advance(0.6f);
    EXPECT_FLOAT_EQ(cameraComponent.fieldOfView, 65);
    EXPECT_EQ(camera.GetTransform().LocalPosition(), Vector3(0, 2, 0));
    manager.SetFieldOfViewToOrg(true, 1);
    Advance(1.1f);
    EXPECT_FLOAT_EQ(cameraComponent.fieldOfView, 60);
}

TEST_F(CameraManagerTest, FollowKeepsTheOffsetMeasuredBeforeTheFirstFrame) {
    CameraManager& manager = Manager(true);
    Step();
    EXPECT_EQ(manager.orgPlayerOffset, Vector3(0, 4, -10));
    EXPECT_EQ(manager.offset, Vector3(0, 4, -10));
    // The rig lands at the player plus the offset: (1, 2, 20) + (0, 4, -10) = (1, 6, 10).
    player.GetTransform().SetPosition(Vector3(1, 2, 20));
    Step();
    EXPECT_EQ(RigPosition(), Vector3(1, 6, 10));
}

TEST_F(CameraManagerTest, WithoutAutoOffsetTheOffsetFromSceneDataIsKept) {
    CameraManager& manager = Manager(true);
    // Turning this off keeps the offset set here, though the original one is still measured. The
    // rig then goes to (0, 1, 20) + (0, 3, -6) = (0, 4, 14).
    manager.autoOffset = false;
    manager.offset = Vector3(0, 3, -6);
    Step();
    EXPECT_EQ(manager.orgPlayerOffset, Vector3(0, 4, -10));
    EXPECT_EQ(manager.offset, Vector3(0, 3, -6));
    player.GetTransform().SetPosition(Vector3(0, 1, 20));
    Step();
    EXPECT_EQ(RigPosition(), Vector3(0, 4, 14));
}

TEST_F(CameraManagerTest, AZeroAxisKeepsTheRigAtTheOffsetAlone) {
    CameraManager& manager = Manager(true);
    // With 0 for y the player's height of 40 is ignored, and y is the measured 4 plus the 1 from
    // `_offset`. The z axis still follows: 5 - 10 = -5.
    manager.axis = Vector3Int(1, 0, 1);
    manager._offset = Vector3(0, 1, 0);
    Step();
    player.GetTransform().SetPosition(Vector3(0, 40, 5));
    Step();
    EXPECT_FLOAT_EQ(RigPosition().y, 4 + 1);
    EXPECT_FLOAT_EQ(RigPosition().z, 5 - 10);
}

TEST_F(CameraManagerTest, SmoothingTakesOneSpringStepPerFrame) {
    CameraManager& manager = Manager(true, true);
    manager.speed = 2;
    // The rig already stands at its target during this frame, so the spring is at rest and the
    // local `velocity` may start from zero too.
    Step();
    player.GetTransform().SetPosition(Vector3(0, 1, 10));
    const Vector3 start = RigPosition();
    Vector3 velocity;
    // `speed` counts frames of smoothing time here, so 2 means `FRAME * 2`. The target is (0, 1,
    // 10) + (0, 4, -10) = (0, 5, 0), and the call also updates `velocity`, which is compared with
    // the manager's own below.
    const Vector3 expected =
        Vector3::SmoothDamp(start, Vector3(0, 5, 0), velocity, FRAME * 2, Mathf::Infinity, FRAME);
    Step();
    EXPECT_TRUE(ApproximatelyEqual(RigPosition(), expected, 1e-4f));
    EXPECT_TRUE(ApproximatelyEqual(manager.velocity, velocity, 1e-3f));
}

TEST_F(CameraManagerTest, ThePlayersDeathStopsTheRigAtOnce) {
    CameraManager& manager = Manager(true, true);
    manager.speed = 30;
    Step();
    player.GetTransform().SetPosition(Vector3(0, 1, 50));
    // Three frames against a smoothing time of 30 leave the rig well short of its target and still
    // moving, so coasting on after the stop would show.
    Step(3);
    manager.followTarget = false;
    const Vector3 stopped = RigPosition();
    Step(10);
    EXPECT_EQ(RigPosition(), stopped);
}

TEST_F(CameraManagerTest, FollowTargetSwitchesOnceAndFollowPlayerReturns) {
    CameraManager& manager = Manager(true);
    SceneObject& other = Create("Other");
    other.GetTransform().SetPosition(Vector3(10, 0, 0));
    Step();
    manager.FollowTarget(&other.GetTransform(), Vector3(0, 2, 0), 3);
    // Asking again for the target already followed is ignored, so the offset and speed of the
    // first call stay.
    manager.FollowTarget(&other.GetTransform(), Vector3(9, 9, 9), 7);
    EXPECT_EQ(manager.offset, Vector3(0, 2, 0));
    EXPECT_FLOAT_EQ(manager.speed, 3);
    Step();
    EXPECT_EQ(RigPosition(), Vector3(10, 2, 0));

    // Brings back the measured offset as well as the player: (0, 1, 0) + (0, 4, -10).
    manager.FollowPlayer();
    Step();
    EXPECT_EQ(RigPosition(), Vector3(0, 5, -10));
}

TEST_F(CameraManagerTest, PhysicsStepMomentFollowsOnlyInPhysicsSteps) {
    CameraManager& manager = Manager(true);
    manager.updateMethod = CameraManager::UpdateMethod::EachPhysicsStep;
    Step();
    player.GetTransform().SetPosition(Vector3(0, 1, 5));
    Engine().Frame(0.001f); // too short for a physics step
    EXPECT_EQ(RigPosition(), Vector3(0, 5, -10));
    // Now a physics step falls due and the rig catches up with the player: 5 - 10 = -5 on z.
    Engine().Frame(0.03f);
    EXPECT_EQ(RigPosition(), Vector3(0, 5, -5));
}

TEST_F(CameraManagerTest, MoveAndFace) {
    CameraManager& manager = Manager(false);
    // Places the rig at the given point. Adding the vector to its position would have given (1, 7,
    // -7).
    manager.Move(Vector3(1, 2, 3));
    EXPECT_EQ(RigPosition(), Vector3(1, 2, 3));
    manager.rotateSpeed = 1000; // fraction above 1: the whole turn in one call
    Step();
    manager.Face(Vector3(1, 0, 0), 0);
    EXPECT_TRUE(ApproximatelyEqual(rig.GetTransform().Forward(), Vector3(1, 0, 0), 1e-4f));
}

} // namespace

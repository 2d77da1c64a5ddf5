/*
 * Steps an engine by fixed frame times and compares where Mover, Rotate and FaceCamera have put
 * their objects with values worked out by hand. Components are configured after being added and
 * before the first step. Rotate is run with each of its turning methods, including a rigid body
 * method that lacks a body. The FaceCamera tests share the static camera of CameraManager, which
 * the fixture sets and clears.
 */
#include "flow/CameraManager.h"
#include "math/MathTestSupport.h"
#include "platform/camera/Camera.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"
#include "toolkit/FaceCamera.h"
#include "toolkit/Mover.h"
#include "toolkit/Rotate.h"

#include <cmath>

namespace gatecrash::testing {
namespace {
using namespace platform;

// Frames of a quarter second land the clock on the times the tests look at.
constexpr float QUARTER = 0.25f;

class MotionBehavioursTest : public EngineFixture {
protected:
    // With one end at the origin, the expected position is simply `bPos` times the fraction of the
    // way covered.
    Mover& AddMover(SceneObject& object, bool local) {
        auto& mover = object.AddComponent<Mover>();
        mover.localPosition = local;
        mover.aPos = {0, 0, 0};
        mover.bPos = {4, 8, 0};
        return mover;
    }
};

TEST_F(MotionBehavioursTest, MoverSweepsBetweenItsEndsAsATriangleWave) {
    SceneObject& object = Create("Mover");
    object.GetTransform().SetPosition({7, 7, 7});
    Mover& mover = AddMover(object, false);
    // The way out takes one second and the way back another. At 1.5 the object is halfway back,
    // and 2.75 is 0.75 into the second round.
    const struct {
        float time, fraction;
    } samples[] = {{0.25f, 0.25f}, {1, 1}, {1.5f, 0.5f}, {2, 0}, {2.75f, 0.75f}};
    float now = 0;
    for (const auto& s : samples) {
        // Turns the time since the last sample into whole frames: from 1 to 1.5 is 0.5 / 0.25 = 2.
        // Adding 0.5 before the cast rounds to nearest, so a small float error cannot lose a
        // frame.
        Step(static_cast<int>((s.time - now) / QUARTER + 0.5f), QUARTER);
        now = s.time;
        EXPECT_TRUE(VectorNear(mover.bPos * s.fraction, object.GetTransform().Position(), 1e-4f)) << s.time;
    }
    // The starting position is remembered but does not shift the path, which runs between the two
    // ends as given.
    EXPECT_EQ(mover.oPos, Vector3(7, 7, 7));
}

TEST_F(MotionBehavioursTest, MoverInLocalSpaceFollowsItsParent) {
    SceneObject& parent = Create("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    SceneObject& object = Create("Mover", &parent.GetTransform());
    object.GetTransform().SetLocalPosition({1, 2, 3});
    Mover& mover = AddMover(object, true);
    mover.speed = 0.5f;
    Step(4, QUARTER);
    EXPECT_EQ(mover.oPos, Vector3(1, 2, 3));
    // One second at speed 0.5 covers half the way, (2, 4, 0) in local space. The parent at x = 10
    // then makes it (12, 4, 0) in the world.
    EXPECT_TRUE(VectorNear({2, 4, 0}, object.GetTransform().LocalPosition(), 1e-4f));
    EXPECT_TRUE(VectorNear({12, 4, 0}, object.GetTransform().Position(), 1e-4f));
}

TEST_F(MotionBehavioursTest, RotateTurnsByItsRateEachFrame) {
    const struct {
        Rotate::RotateMethod method;
        bool withBody;
    } cases[] = {{Rotate::RotateMethod::Transform, false},
                 {Rotate::RotateMethod::TransformEulerAngle, false},
                 {Rotate::RotateMethod::Rigidbody, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method));
        SceneObject& object = Create("Rotor");
        if (c.withBody) object.AddComponent<RigidBody>();
        auto& rotate = object.AddComponent<Rotate>();
        rotate.rotateMethod = c.method;
        rotate.eulerAngles = {0, 1, 0};
        rotate.speed = 45;
        // Four quarter-second frames at 45 degrees a second about y make 45 degrees, whichever
        // method does the turning.
        Step(4, QUARTER);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 45, 0), object.GetTransform().Rotation(), 1e-4f));
        // RotateWay is set for these three methods. It stays empty when the body is missing and
        // when a tween does the turning.
        EXPECT_TRUE(rotate.RotateWay);
    }
}

TEST_F(MotionBehavioursTest, RotateByRigidbodyWithoutOneSaysSoAndStaysStill) {
    SceneObject& object = Create("Rotor");
    auto& rotate = object.AddComponent<Rotate>();
    rotate.rotateMethod = Rotate::RotateMethod::Rigidbody;
    rotate.eulerAngles = {0, 1, 0};
    rotate.speed = 45;
    Step(4, QUARTER);
    EXPECT_FALSE(rotate.RotateWay);
    EXPECT_TRUE(SameRotation(Quaternion::Identity(), object.GetTransform().Rotation()));
    EXPECT_TRUE(Logs().Contains(LogLevel::Error,
                                "Rotate: 'Rotor' turns by its rigid body but has none; it does not turn"));
}

TEST_F(MotionBehavioursTest, RotateByTweenKeepsTurningBetweenItsAnglesWithoutEnd) {
    TweenEngine::Install(Engine());
    SceneObject& object = Create("Rotor");
    // 200 degrees lies outside the range from 0 to 90. A sweep starting from this rotation instead
    // of `minAngle` would show up in the lowest or highest angle.
    object.GetTransform().SetEulerAngles({0, 200, 0});
    auto& rotate = object.AddComponent<Rotate>();
    rotate.rotateMethod = Rotate::RotateMethod::Tween;
    rotate.minAngle = {0, 0, 0};
    rotate.maxAngle = {0, 90, 0};
    rotate.speed = 90;
    rotate.ease = Ease::Linear;
    rotate.loopType = LoopType::Yoyo;
    Step();
    EXPECT_FALSE(rotate.RotateWay);
    float lowest = 360;
    float highest = -360;
    // Six seconds in steps of 0.01. At 90 degrees a second a step is 0.9 degrees, so the samples
    // come within the tolerance of 2 at both ends.
    for (int frame = 0; frame < 600; ++frame) {
        Step(1, 0.01f);
        const Vector3 forward = object.GetTransform().Forward();
        // Reads the yaw from the forward vector: +z gives 0 and +x gives 90. The result lies
        // between -180 and 180, so a slight undershoot reads as just below 0 and not as nearly
        // 360.
        const float y = std::atan2(forward.x, forward.z) * Mathf::Rad2Deg;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    // Still running after six seconds, as a loop without end must be.
    EXPECT_TRUE(Tweens::IsTweening(object.GetTransform()));
    EXPECT_NEAR(lowest, 0, 2);
    EXPECT_NEAR(highest, 90, 2);
}

class FaceCameraTest : public EngineFixture {
protected:
    FaceCameraTest() {
        SceneObject& rig = Create("Camera");
        rig.GetTransform().SetPosition({0, 0, 10});
        // The camera stands on the z axis but looks along x, so "towards the camera" and "the way
        // the camera looks" give different answers from the origin.
        rig.GetTransform().SetForward({1, 0, 0});
        CameraManager::_camera = &rig.AddComponent<Camera>();
    }
    // The pointer is static and its camera belongs to this engine. It is cleared here, before the
    // base class is torn down, so that no later test follows a dead camera.
    ~FaceCameraTest() override { CameraManager::_camera = nullptr; }
};

TEST_F(FaceCameraTest, FacesTheCameraOrTakesItsFacingWhenReversed) {
    SceneObject& facing = Create("Billboard");
    facing.AddComponent<FaceCamera>();
    SceneObject& reversed = Create("Label");
    // Placed beyond the camera, where turning towards it would give (0, 0, -1). The expected (1,
    // 0, 0) depends on the camera's facing alone.
    reversed.GetTransform().SetPosition({0, 0, 20});
    reversed.AddComponent<FaceCamera>().reverse = true;
    Step();
    EXPECT_TRUE(VectorNear({0, 0, 1}, facing.GetTransform().Forward()));
    EXPECT_TRUE(VectorNear({1, 0, 0}, reversed.GetTransform().Forward()));

    CameraManager::_camera->GetTransform().SetPosition({10, 0, 0});
    Step();
    EXPECT_TRUE(VectorNear({1, 0, 0}, facing.GetTransform().Forward())) << "follows the camera every frame";
}

TEST_F(FaceCameraTest, WithoutACameraItWarnsOnceAndKeepsItsRotation) {
    CameraManager::_camera = nullptr;
    SceneObject& facing = Create("Billboard");
    facing.AddComponent<FaceCamera>();
    // Three frames without a camera, but a single warning is expected.
    Step(3);
    EXPECT_TRUE(SameRotation(Quaternion::Identity(), facing.GetTransform().Rotation()));
    EXPECT_EQ(Logs().Count("FaceCamera: CameraManager holds no camera; 'Billboard' keeps its rotation"), 1);
}

} // namespace
} // namespace gatecrash::testing

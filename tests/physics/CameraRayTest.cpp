#include "support/PhysicsFixture.h"

#include "platform/camera/Camera.h"
#include "platform/input/Input.h"

namespace gatecrash::testing {
namespace {

using namespace platform;

class CameraRayTest : public PhysicsFixture {};

// The tap-to-target path of the water abilities: screen point -> camera ray -> physics hit on the floor.
TEST_F(CameraRayTest, RayThroughTheScreenCentreHitsTheFloorWhereTheCameraLooks) {
    Floor();
    Input::SetScreenSize(1280, 720);
    SceneObject& rig = Create("Camera");
    rig.GetTransform().SetPosition({0, 10, -10});
    rig.GetTransform().SetEulerAngles({45, 0, 0}); // looking down at 45 degrees, towards +Z
    Camera& camera = rig.AddComponent<Camera>();
    StepPhysics();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(camera.ScreenPointToRay({640, 360}), hit));
    EXPECT_NEAR(hit.point.x, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 0.0f, 1e-3f);
    // The ray starts on the near plane.
    EXPECT_NEAR(hit.distance + camera.nearClipPlane, 10.0f * std::sqrt(2.0f), 1e-2f);

    // A point high on the screen looks further down the road.
    RaycastHit far;
    ASSERT_TRUE(Physics::Raycast(camera.ScreenPointToRay({640, 600}), far));
    EXPECT_GT(far.point.z, 1.0f);
}

} // namespace
} // namespace gatecrash::testing

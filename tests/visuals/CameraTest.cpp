/*
 * Checks the camera's conversions between world, viewport and screen space against plain
 * trigonometry and against its own matrices. Expected values rest on a 1280 x 720 screen, a 60
 * degree vertical field of view and a near plane at 0.3, unless a test sets something else.
 * Viewport and screen coordinates start at the bottom left, and their z is the depth in front of
 * the camera. The last tests cover how the main camera is picked and how bad lens values are
 * handled.
 */
#include "platform/camera/Camera.h"
#include "math/MathTestSupport.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"

#include <cmath>

using namespace gatecrash::platform;

namespace {

class CameraTest : public gatecrash::testing::EngineFixture {
protected:
    // The default name appears in the warning text that the lens test expects, so changing it
    // breaks that test.
    Camera& MakeCamera(Vector3 position, Vector3 euler, const char* name = "Camera") {
        auto& object = Create(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }
};

// Where a ray meets the floor plane y = 0.
Vector3 HitFloor(const Ray& ray) {
    // Solves origin.y + d * direction.y = 0 for d. The ray must not run parallel to the floor, as
    // direction.y would then be 0.
    return ray.GetPoint(-ray.origin.y / ray.direction.y);
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    // AxesNear takes the expected value first, the reverse of this helper's order.
    EXPECT_TRUE(AxesNear(expected, actual, tolerance));
}

TEST_F(CameraTest, RayThroughTheScreenHitsTheFloorWhereExpected) {
    const float halfHeight = 5.0f * std::tan(30.0f * Mathf::Deg2Rad); // 60 degree field of view, 5 units up
    // The field of view is vertical, so the width follows from the aspect: about 2.887 * 16 / 9 =
    // 5.132.
    const float halfWidth = halfHeight * 1280.0f / 720.0f;
    const struct {
        Vector3 position;
        Vector3 euler;
        Vector2 screen;
        Vector3 floor;
    } cases[] = {
        {{0, 10, -10}, {45, 0, 0}, {640, 360}, {0, 0, 0}},         // tilted, screen centre
        {{3, 5, 2}, {90, 0, 0}, {640, 360}, {3, 0, 2}},            // straight down
        {{0, 5, 0}, {90, 0, 0}, {1280, 360}, {halfWidth, 0, 0}},   // right edge
        {{0, 5, 0}, {90, 0, 0}, {640, 720}, {0, 0, halfHeight}},   // top edge: up is +z
        {{0, 5, 0}, {90, 90, 0}, {1280, 360}, {0, 0, -halfWidth}}, // turned right, so right is -z
    };
    for (const auto& c : cases) {
        // Removes the camera of the case before, so each case has a scene with one camera.
        Scene().Clear();
        const Ray ray = MakeCamera(c.position, c.euler).ScreenPointToRay(c.screen);
        ExpectNear(HitFloor(ray), c.floor);
        const Vector3 forward = Quaternion::Euler(c.euler) * Vector3::Forward();
        // Projects the origin's offset from the camera onto the view direction, which gives its
        // depth whatever the tilt.
        EXPECT_NEAR(Vector3::Dot(ray.origin - c.position, forward), 0.3f, 1e-5f); // starts on the near plane
    }
}

TEST_F(CameraTest, WorldToViewportOfPointsInFront) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    const float edge = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
    ExpectNear(camera.WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10});
    // At depth 10 the view reaches 10 * tan(30) = 5.774 up and down and 10.264 to each side, so
    // this point is the bottom right corner.
    ExpectNear(camera.WorldToViewportPoint({edge * 16 / 9, -edge, 10}), {1, 0, 10});
    // Coordinates of up to 1280 pixels lose more float precision than viewport ones, hence the
    // wider tolerance.
    ExpectNear(camera.WorldToScreenPoint({edge * 16 / 9, -edge, 10}), {1280, 0, 10}, 1e-2f);
    Input::SetScreenSize(1000, 1000); // square screen: the aspect follows
    ExpectNear(camera.WorldToViewportPoint({edge, edge, 10}), {1, 1, 10});
    camera.fieldOfView = 90;
    // At 90 degrees the half extent at depth 10 is 10 on a square screen, so x = 5 lies at 0.5 +
    // 0.5 * 5 / 10 = 0.75.
    ExpectNear(camera.WorldToViewportPoint({5, 0, 10}), {0.75f, 0.5f, 10});
}

TEST_F(CameraTest, ConversionsRoundTripAndAgreeWithTheMatrices) {
    Camera& camera = MakeCamera({2, 3, -4}, {20, -35, 10});
    const Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    for (const Vector3 world : {Vector3(1, 2, 5), Vector3(-3, 0, 8), Vector3(4, 6, 2)}) {
        const Vector3 viewport = camera.WorldToViewportPoint(world);
        ExpectNear(camera.ViewportToWorldPoint(viewport), world);
        const Vector3 ndc = viewProjection.MultiplyPoint(world);
        // The matrices yield -1 to 1 across the view, while the viewport runs from 0 to 1.
        EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f);
        EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f);
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
        const Vector3 screen = camera.WorldToScreenPoint(world);
        ExpectNear(camera.ScreenToViewportPoint(screen), viewport);
        const Ray ray = camera.ScreenPointToRay(Vector2::FromVector3(screen));
        // The ray starts on the near plane, so the distance is measured from its own origin, not
        // from the camera. Landing on the point also needs a direction of length 1.
        ExpectNear(ray.GetPoint(Vector3::Distance(ray.origin, world)), world, 1e-3f);
    }
    const Vector3 near = camera.ViewportToWorldPoint({0.5f, 0.5f, camera.nearClipPlane});
    // Camera space looks along +z, so the near plane lies at +0.3 there, and the projection maps
    // it to a depth of -1.
    EXPECT_NEAR(camera.WorldToCameraMatrix().MultiplyPoint3x4(near).z, 0.3f, 1e-5f);
    EXPECT_NEAR(viewProjection.MultiplyPoint(near).z, -1.0f, 1e-4f);
}

TEST_F(CameraTest, MainPrefersTheEnabledMainCameraTag) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera({}, {}, "first");
    Camera& tagged = MakeCamera({}, {}, "tagged");
    // With no tag set, the camera created first is chosen.
    EXPECT_EQ(Camera::Main(), &first);
    tagged.GetSceneObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &tagged);
    tagged.SetEnabled(false);
    // A disabled camera is passed over even when it has the tag, and the choice falls back to the
    // untagged one.
    EXPECT_EQ(Camera::Main(), &first);
}

TEST_F(CameraTest, UnusableLensIsReplacedWithOneWarning) {
    Camera& camera = MakeCamera({}, {});
    camera.fieldOfView = 0;
    camera.nearClipPlane = -1;
    const Vector3 viewport = camera.WorldToViewportPoint({0, 0, 10});
    // A second use of the same bad lens, which must not log the warning again.
    camera.ProjectionMatrix();
    // A field of view of 0 has a tangent of 0, and dividing by that would not give a finite
    // coordinate.
    EXPECT_TRUE(std::isfinite(viewport.x));
    // Only the unusable values are replaced: the far plane of 1000 stays as it is.
    EXPECT_EQ(
        Logs().Count("Camera 'Camera': field of view 0.000000, near -1.000000 and far 1000.000000 cannot "
                     "make a projection; using 0.010000, 0.001000 and 1000.000000"),
        1);
    EXPECT_THROW(camera.SetAspect(0), std::invalid_argument);
}

} // namespace

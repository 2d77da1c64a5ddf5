/*
 * Checks animation curves, 4x4 matrices and the simple shapes against values that can be worked
 * out without the code under test. Matrices are tested by the points they move and by multiplying
 * them with their own inverse, which does not tie the tests to how the inverse is computed. The
 * shape checks concentrate on edges, where it matters whether a boundary point counts as inside.
 */
#include "MathTestSupport.h"

#include "platform/core/Log.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"

#include <stdexcept>

namespace gatecrash::platform {
namespace {

TEST(AnimationCurve, EvaluatesHermiteAndClampsOutside) {
    // The arguments are start time, start value, end time and end value, so the slope here is (5 -
    // 1) / 2 = 2.
    const AnimationCurve linear = AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 5.0f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // Key tangents 1 and -1 over [0, 1] from 0 to 0: h10 - h11 = s - s^2.
    const AnimationCurve hump({{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, -1.0f, 0.0f}});
    struct Case {
        const AnimationCurve* curve;
        float t;
        float expected;
    };
    // Ease follows 3s^2 - 2s^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625. The hump at 0.25 gives
    // 0.25 - 0.0625 = 0.1875. Times before the first key or after the last take that key's value.
    const Case cases[] = {
        {&linear, -1.0f, 1.0f}, {&linear, 0.5f, 2.0f},    {&linear, 1.5f, 4.0f},
        {&linear, 3.0f, 5.0f},  {&ease, 0.25f, 0.15625f}, {&ease, 0.5f, 0.5f},
        {&ease, 2.0f, 1.0f},    {&hump, 0.5f, 0.25f},     {&hump, 0.25f, 0.1875f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5f) << c.t;
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0.0f, 1.0f, 3.0f).Evaluate(0.4f), 3.0f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.4f), 0.0f);
    // Both ends lie at time 1, so there is no span to interpolate over, and the start value is
    // kept.
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(1.0f, 2.0f, 1.0f, 9.0f).Evaluate(5.0f), 2.0f);
}

TEST(AnimationCurve, AddKeyKeepsOrderAndRefusesDuplicates) {
    AnimationCurve curve;
    // The result is the index at which the key ends up after sorting. The key at 0 therefore also
    // gets index 0 and pushes the first one back. A time already in use returns -1 and leaves the
    // existing value alone.
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(0.5f, 2.0f), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 7.0f), -1);
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_FLOAT_EQ(curve.Keys()[1].value, 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2.0f);
    // An infinite tangent makes a step that holds the earlier value.
    AnimationCurve stepped({{0.0f, 1.0f, 0.0f, Mathf::Infinity}, {1.0f, 3.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.9f), 1.0f);
    // The step ends exactly on the later key, which already gives its own value.
    EXPECT_FLOAT_EQ(stepped.Evaluate(1.0f), 3.0f);
}

TEST(Matrix4x4, TrsInverseAndTranspose) {
    const Matrix4x4 trs =
        Matrix4x4::TRS({1.0f, -2.0f, 3.0f}, Quaternion::Euler(10.0f, 70.0f, -30.0f), {2.0f, 0.5f, 3.0f});
    const Vector3 p(0.3f, 4.0f, -1.0f);
    // The same point is scaled, rotated and then moved without a matrix, which fixes the order
    // that TRS has to follow.
    const Vector3 expected = Vector3(1.0f, -2.0f, 3.0f) +
                             Quaternion::Euler(10.0f, 70.0f, -30.0f) * Vector3::Scale(p, {2.0f, 0.5f, 3.0f});
    EXPECT_TRUE(VectorNear(expected, trs.MultiplyPoint3x4(p), 1e-4f));
    EXPECT_TRUE(VectorNear(expected, trs.MultiplyPoint(p), 1e-4f));
    // MultiplyVector leaves out the translation, so the offset is taken off the expected point.
    EXPECT_TRUE(VectorNear(expected - Vector3(1.0f, -2.0f, 3.0f), trs.MultiplyVector(p), 1e-4f));

    // The perspective matrix has a bottom row other than 0 0 0 1, so an inverse that handles only
    // rotation, scale and translation would fail here.
    const Matrix4x4 matrices[] = {trs, Matrix4x4::Perspective(60.0f, 1.5f, 0.3f, 100.0f),
                                  Matrix4x4::LookAt({5.0f, 2.0f, -4.0f}, Vector3::Zero())};
    for (const Matrix4x4& m : matrices) {
        const Matrix4x4 product = m * m.Inverse();
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(product.m[i], Matrix4x4::Identity().m[i], 1e-4f) << i;
    }
    // Rotation and translation do not change the volume, so the determinant is the product of the
    // scales: 2 x 0.5 x 3 = 3.
    EXPECT_NEAR(trs.Determinant(), 3.0f, 1e-4f);
    // Element (3, 0) of the transpose is (0, 3) of the original, the x translation.
    EXPECT_EQ(trs.Transpose()(3, 0), 1.0f);
    EXPECT_EQ(trs.Transpose().Transpose(), trs);
}

TEST(Matrix4x4, SingularInverseIsZeroWithWarning) {
    LogCapture log;
    // A zero scale on y flattens space onto a plane, which makes the determinant 0 and leaves
    // nothing to invert.
    const Matrix4x4 flat = Matrix4x4::TRS(Vector3::One(), Quaternion::Identity(), {1.0f, 0.0f, 1.0f});
    EXPECT_EQ(flat.Inverse(), Matrix4x4::Zero());
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Matrix4x4.Inverse: the matrix is singular, returning the zero matrix"));
}

TEST(Matrix4x4, ProjectionMapsNearAndFarPlanes) {
    const float nearPlane = 0.5f, farPlane = 50.0f;
    // View space looks along positive z, and depth maps to -1 at the near plane and 1 at the far
    // one. The mapping is not linear: depth 10 gives (50.5 - 5) / 49.5, about 0.919, though it is
    // only a fifth of the way out.
    const Matrix4x4 perspective = Matrix4x4::Perspective(90.0f, 2.0f, nearPlane, farPlane);
    struct Case {
        Vector3 view;
        Vector3 ndc;
    };
    // 90 degrees vertically: at depth d the top edge is y = d, the right edge x = 2d.
    const Case cases[] = {
        {{0.0f, 0.0f, nearPlane}, {0.0f, 0.0f, -1.0f}},
        {{0.0f, 0.0f, farPlane}, {0.0f, 0.0f, 1.0f}},
        {{20.0f, 10.0f, 10.0f},
         {1.0f, 1.0f, (farPlane + nearPlane - 2.0f * farPlane * nearPlane / 10.0f) / (farPlane - nearPlane)}},
        {{-1.0f, -0.5f, nearPlane}, {-1.0f, -1.0f, -1.0f}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(VectorNear(c.ndc, perspective.MultiplyPoint(c.view), 1e-4f));

    const Matrix4x4 ortho = Matrix4x4::Ortho(-4.0f, 4.0f, -2.0f, 2.0f, 1.0f, 11.0f);
    // This is a corner of the box on its near plane, so each axis lands on an end of the range. In
    // the next check y = 1 is halfway from the centre to the top at 2, hence 0.5.
    EXPECT_TRUE(VectorNear({1.0f, -1.0f, -1.0f}, ortho.MultiplyPoint({4.0f, -2.0f, 1.0f})));
    EXPECT_TRUE(VectorNear({0.0f, 0.5f, 1.0f}, ortho.MultiplyPoint({0.0f, 1.0f, 11.0f})));

    // Each of these calls has one empty extent: equal near and far planes, a zero field of view,
    // or a zero width. The projection divides by each of them.
    EXPECT_THROW(Matrix4x4::Perspective(60.0f, 1.0f, 1.0f, 1.0f), std::invalid_argument);
    EXPECT_THROW(Matrix4x4::Perspective(0.0f, 1.0f, 0.1f, 1.0f), std::invalid_argument);
    EXPECT_THROW(Matrix4x4::Ortho(0.0f, 0.0f, -1.0f, 1.0f, 0.0f, 1.0f), std::invalid_argument);
}

TEST(Matrix4x4, LookAtFacesTarget) {
    const Vector3 eye(5.0f, 2.0f, -4.0f);
    // LookAt gives the camera's placement in the world, not the view matrix, so forward maps to
    // the direction of the target.
    const Matrix4x4 camera = Matrix4x4::LookAt(eye, Vector3::Zero());
    EXPECT_TRUE(VectorNear((-eye).Normalized(), camera.MultiplyVector(Vector3::Forward())));
    // In view space (the inverse) the target lies straight ahead.
    const Vector3 target = camera.Inverse().MultiplyPoint3x4(Vector3::Zero());
    EXPECT_TRUE(VectorNear({0.0f, 0.0f, eye.Magnitude()}, target, 1e-4f));
}

TEST(Shapes, RayBoundsRect) {
    // The direction is normalized on construction, so GetPoint measures real distance: 2 gives z =
    // 2, not 10.
    const Ray ray({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f});
    EXPECT_EQ(ray.direction, Vector3::Forward());
    EXPECT_EQ(ray.GetPoint(2.0f), Vector3(1.0f, 0.0f, 2.0f));

    // The second argument is the full size, so the box reaches 1 to each side of its centre.
    // Points on a face count as inside.
    Bounds box(Vector3::Zero(), {2.0f, 2.0f, 2.0f});
    EXPECT_TRUE(box.Contains({1.0f, -1.0f, 0.5f}));
    EXPECT_FALSE(box.Contains({1.01f, 0.0f, 0.0f}));
    // This box spans x from 1 to 3 and only touches the first at x = 1, which still counts. Moved
    // to 2.1 it starts at 1.1 and misses.
    EXPECT_TRUE(box.Intersects(Bounds({2.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f})));
    EXPECT_FALSE(box.Intersects(Bounds({2.1f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f})));
    box.Encapsulate(Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(box.Min(), Vector3(-1.0f, -1.0f, -1.0f));
    EXPECT_EQ(box.Max(), Vector3(3.0f, 1.0f, 1.0f));
    // A box of zero size still counts as a point to be enclosed.
    box.Encapsulate(Bounds({0.0f, 5.0f, 0.0f}, Vector3::Zero()));
    EXPECT_EQ(box.Max().y, 5.0f);

    // Given as x, y, width and height, the rectangle covers 10 to 40 and 20 to 60. The low edges
    // belong to it and the high ones do not, so x = 40 is outside.
    const Rect rect(10.0f, 20.0f, 30.0f, 40.0f);
    EXPECT_TRUE(rect.Contains({10.0f, 20.0f}));
    EXPECT_FALSE(rect.Contains({40.0f, 30.0f}));
    EXPECT_TRUE(rect.Contains({39.9f, 59.9f}));
    EXPECT_EQ(rect.Center(), Vector2(25.0f, 40.0f));
}

} // namespace
} // namespace gatecrash::platform

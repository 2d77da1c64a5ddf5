/*
 * Pins down the rotation conventions and the interpolation of quaternions, mostly by turning known
 * vectors and seeing where they land. A quaternion and its negative are the same rotation, so most
 * comparisons go through SameRotation rather than comparing components. Several cases have no
 * unique answer, such as opposite directions or gimbal lock; there only the resulting rotation or
 * direction is checked.
 */
#include "MathTestSupport.h"

namespace gatecrash::platform {
namespace {

TEST(Quaternion, PositiveTurnAboutUpMapsForwardToRight) {
    EXPECT_TRUE(VectorNear(Vector3::Right(), Quaternion::Euler(0.0f, 90.0f, 0.0f) * Vector3::Forward()));
    EXPECT_TRUE(
        VectorNear(Vector3::Right(), Quaternion::AngleAxis(90.0f, Vector3::Up()) * Vector3::Forward()));
    // The other two axes follow the same left-handed rule.
    EXPECT_TRUE(VectorNear(Vector3::Down(), Quaternion::Euler(90.0f, 0.0f, 0.0f) * Vector3::Forward()));
    EXPECT_TRUE(VectorNear(Vector3::Up(), Quaternion::Euler(0.0f, 0.0f, 90.0f) * Vector3::Right()));
}

// Euler angles apply Z first, then X, then Y; EulerAngles reads them back in [0, 360).
TEST(Quaternion, EulerOrderAndRoundTrip) {
    struct Case {
        Vector3 angles;
        Vector3 canonical;
    };
    // Canonical angles are the inputs brought into [0, 360): -30 becomes 330 and 720 becomes 0.
    // This works angle by angle because every x here lies strictly between -90 and 90, where the
    // three angles are unique.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{30.0f, 45.0f, 60.0f}, {30.0f, 45.0f, 60.0f}},
        {{-30.0f, 200.0f, 10.0f}, {330.0f, 200.0f, 10.0f}},
        {{10.0f, -170.0f, -45.0f}, {10.0f, 190.0f, 315.0f}},
        {{89.0f, 10.0f, 20.0f}, {89.0f, 10.0f, 20.0f}},
        {{-80.0f, 359.0f, 181.0f}, {280.0f, 359.0f, 181.0f}},
        {{0.0f, 720.0f, 90.0f}, {0.0f, 0.0f, 90.0f}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.angles);
        // The rightmost factor acts first, so this product turns about z, then x, then y.
        const Quaternion composed = Quaternion::AngleAxis(c.angles.y, Vector3::Up()) *
                                    Quaternion::AngleAxis(c.angles.x, Vector3::Right()) *
                                    Quaternion::AngleAxis(c.angles.z, Vector3::Forward());
        EXPECT_TRUE(SameRotation(composed, q));
        const Vector3 back = q.EulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0f);
            EXPECT_LT(back[axis], 360.0f);
            // The difference is taken round the circle, so a result just under 360 still matches
            // an expected 0. The range is checked separately above for that reason.
            EXPECT_NEAR(Mathf::DeltaAngle(back[axis], c.canonical[axis]), 0.0f, 2e-3f)
                << "axis " << axis << " of " << testing::PrintToString(c.angles);
        }
    }
    // At gimbal lock the angles are not unique, but they must still give the same rotation.
    const Quaternion locked = Quaternion::Euler(90.0f, 30.0f, 20.0f);
    EXPECT_TRUE(SameRotation(locked, Quaternion::Euler(locked.EulerAngles()), 1e-4f));
}

TEST(Quaternion, LookRotationFacesDirectionWithoutRoll) {
    const Vector3 directions[] = {
        Vector3::Forward(), Vector3::Right(), Vector3::Back(), {1.0f, 2.0f, -3.0f}, {-0.2f, -0.9f, 0.1f}};
    for (const Vector3& d : directions) {
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(VectorNear(d.Normalized(), q * Vector3::Forward())) << testing::PrintToString(d);
        // A level right axis means no roll, but it would be just as level upside down, so the next
        // check also requires up to point upwards.
        EXPECT_NEAR((q * Vector3::Right()).y, 0.0f, 1e-5f) << "rolled for " << testing::PrintToString(d);
        EXPECT_GT((q * Vector3::Up()).y, 0.0f);
    }
    // A zero direction faces nowhere and gives the identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // Forward parallel to up still faces forward.
    EXPECT_TRUE(
        VectorNear(Vector3::Up(), Quaternion::LookRotation(Vector3::Up() * 2.0f) * Vector3::Forward()));
}

TEST(Quaternion, FromToRotationIncludingOpposites) {
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    // The last two pairs point in opposite directions, where the cross product is zero and cannot
    // supply an axis. Any perpendicular axis will do, so only the place where the first vector
    // lands is checked. Lengths do not matter, as the second and third pairs show.
    const Case cases[] = {{Vector3::Forward(), Vector3::Right()},
                          {{1.0f, 2.0f, 3.0f}, {-3.0f, 0.5f, 2.0f}},
                          {Vector3::Forward(), Vector3::Forward() * 3.0f},
                          {Vector3::Right(), Vector3::Left()},
                          {Vector3::Up(), Vector3::Down()}};
    for (const Case& c : cases)
        EXPECT_TRUE(
            VectorNear(c.to.Normalized(), Quaternion::FromToRotation(c.from, c.to) * c.from.Normalized()));
}

TEST(Quaternion, InterpolationAndAngles) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f), Quaternion::Slerp(a, b, 0.5f)));
    // Slerp clamps the factor 2 to 1 and stops at b, while the unclamped version carries on to 180
    // degrees.
    EXPECT_TRUE(SameRotation(b, Quaternion::Slerp(a, b, 2.0f)));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f), Quaternion::SlerpUnclamped(a, b, 2.0f)));
    // Lerp agrees with Slerp here because the factor is one half; in between, the two turn at
    // different rates.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f), Quaternion::Lerp(a, b, 0.5f)));
    // The shorter way round even when the second quaternion has the opposite sign.
    const Quaternion negated(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f), Quaternion::Slerp(a, negated, 0.5f)));

    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // The sign is ignored here too; otherwise the negated quaternion would seem 270 degrees away.
    EXPECT_NEAR(Quaternion::Angle(a, negated), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 10.0f)), 10.0f, 1e-3f);
    // A step larger than the remaining 90 degrees ends exactly on b.
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 100.0f), b);

    const Quaternion q = Quaternion::Euler(20.0f, -50.0f, 75.0f);
    EXPECT_TRUE(SameRotation(Quaternion::Identity(), Quaternion::Inverse(q) * q));
    // The operators are called directly so that both are exercised; one degree of z is enough to
    // make the two rotations unequal.
    EXPECT_TRUE(q == Quaternion::Euler(20.0f, -50.0f, 75.0f));
    EXPECT_TRUE(q != Quaternion::Euler(20.0f, -50.0f, 76.0f));

    float angle = 0.0f;
    Vector3 axis;
    // The axis need not have unit length on the way in, but it comes back normalized.
    Quaternion::AngleAxis(70.0f, {1.0f, 1.0f, 0.0f}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    EXPECT_TRUE(VectorNear(Vector3(1.0f, 1.0f, 0.0f).Normalized(), axis));
    // The angle still holds 70 from the call above, so the check shows that it is overwritten. No
    // turn has no particular axis, and the axis is therefore left unchecked.
    Quaternion::Identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    // A zero axis cannot define a turn, so the 30 degrees are dropped.
    EXPECT_EQ(Quaternion::AngleAxis(30.0f, Vector3::Zero()), Quaternion::Identity());
}

} // namespace
} // namespace gatecrash::platform

/*
 * Checks the vector types on direction conventions, tiny lengths and limits. Many cases sit on
 * either side of a cut-off below which a vector is treated as having no direction, since that is
 * where division by a vanishing length would otherwise spoil results. Exact comparison is used
 * where the result should be exact, and VectorNear where rounding is expected.
 */
#include "MathTestSupport.h"

#include "platform/math/Vector3Int.h"

#include <stdexcept>

namespace gatecrash::platform {
namespace {

TEST(Vector3, CrossFollowsLeftHandedAxes) {
    // Each pair gives the third axis in the cycle right, up, forward; swapping the operands would
    // flip the sign.
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
}

TEST(Vector3, NormalizeBelowThresholdGivesZero) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    // The cut-off applies to the length, not to single components: three times 5e-6 makes a length
    // of about 8.7e-6, which is still too short, while 2e-5 is long enough.
    const Case cases[] = {
        {{9e-6f, 0.0f, 0.0f}, Vector3::Zero()},
        {{5e-6f, 5e-6f, 5e-6f}, Vector3::Zero()},
        {{2e-5f, 0.0f, 0.0f}, Vector3::Right()},
        {{3.0f, 4.0f, 0.0f}, {0.6f, 0.8f, 0.0f}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(VectorNear(c.expected, c.input.Normalized()));
        Vector3 inPlace = c.input;
        inPlace.Normalize();
        // The in-place version must match the copying one exactly, including for the inputs that
        // become zero.
        EXPECT_EQ(inPlace, c.input.Normalized());
    }
    EXPECT_EQ(Vector2(9e-6f, 0.0f).Normalized(), Vector2::Zero());
    EXPECT_FLOAT_EQ(Vector2(0.0f, 2e-5f).Normalized().y, 1.0f);
}

TEST(Vector3, AngleIsZeroWhenLengthsVanish) {
    struct Case {
        Vector3 from;
        Vector3 to;
        float degrees;
    };
    const Case cases[] = {
        {Vector3::Right(), Vector3::Up(), 90.0f},
        {Vector3::Right(), Vector3::Left() * 3.0f, 180.0f},
        {Vector3::Right(), Vector3::Right() * 5.0f, 0.0f},
        {Vector3::Zero(), Vector3::Up(), 0.0f},
        // Product of lengths 1e-16 is below the cut-off even though the directions are perpendicular.
        {Vector3::Right() * 1e-8f, Vector3::Up() * 1e-8f, 0.0f},
        // 1e-14 is above it.
        {Vector3::Right() * 1e-7f, Vector3::Up() * 1e-7f, 90.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 1e-3f);
    // Turning from forward to right about up is positive, the same sense as a positive quaternion
    // turn about up. Swapping the two vectors changes only the sign.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Right(), Vector3::Forward(), Vector3::Up()), -90.0f, 1e-3f);
}

TEST(Vector3, ProjectionsMovesAndClamps) {
    const Vector3 v(3.0f, 4.0f, 5.0f);
    // The length of the vector projected onto cancels out, so doubling up makes no difference. A
    // zero vector gives zero instead of a division by zero.
    EXPECT_EQ(Vector3::Project(v, Vector3::Up() * 2.0f), Vector3(0.0f, 4.0f, 0.0f));
    EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::Up()), Vector3(3.0f, 0.0f, 5.0f));
    EXPECT_TRUE(VectorNear({0.0f, 0.0f, 2.0f},
                           Vector3::MoveTowards(Vector3::Zero(), Vector3::Forward() * 10.0f, 2.0f)));
    // The step of 2 exceeds the distance of 1, so the move ends exactly on the target. In the same
    // way ClampMagnitude below leaves a vector shorter than its limit untouched.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), Vector3::Forward(), 2.0f), Vector3::Forward());
    EXPECT_TRUE(VectorNear({0.0f, 3.0f, 0.0f}, Vector3::ClampMagnitude(Vector3::Up() * 10.0f, 3.0f)));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3::Up(), 3.0f), Vector3::Up());
    EXPECT_EQ(Vector3::Lerp(Vector3::Zero(), Vector3::One(), 2.0f), Vector3::One());
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::Zero(), Vector3::One(), 2.0f), Vector3::One() * 2.0f);
    EXPECT_EQ(Vector3::Scale({1.0f, 2.0f, 3.0f}, {2.0f, 3.0f, 4.0f}), Vector3(2.0f, 6.0f, 12.0f));
}

TEST(Vector3, SlerpTurnsDirectionAndBlendsLength) {
    const float half = std::sqrt(0.5f);
    EXPECT_TRUE(VectorNear({half, 0.0f, half}, Vector3::Slerp(Vector3::Forward(), Vector3::Right(), 0.5f)));
    // Length and direction are blended separately: lengths 2 and 4 give 3, at 45 degrees. A
    // straight line between the two ends would pass through (2, 0, 1), with a length of about 2.24
    // at 63 degrees.
    const Vector3 scaled = Vector3::Slerp(Vector3::Forward() * 2.0f, Vector3::Right() * 4.0f, 0.5f);
    EXPECT_NEAR(scaled.Magnitude(), 3.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(scaled, Vector3::Forward()), 45.0f, 1e-3f);
    // Opposite directions still turn through a perpendicular rather than collapsing through zero.
    const Vector3 opposite = Vector3::Slerp(Vector3::Forward(), Vector3::Back(), 0.5f);
    EXPECT_NEAR(opposite.Magnitude(), 1.0f, 1e-5f);
    // Any perpendicular is a valid halfway point, so only the length and the right angle are
    // checked.
    EXPECT_NEAR(Vector3::Dot(opposite, Vector3::Forward()), 0.0f, 1e-5f);
    EXPECT_TRUE(VectorNear(Vector3::Right(), Vector3::Slerp(Vector3::Forward(), Vector3::Right(), 3.0f)));
}

TEST(Vector3, IndexerChecksRange) {
    Vector3 v(1.0f, 2.0f, 3.0f);
    // The non-const indexer returns a reference, so this writes z, and the sum becomes 1 + 2 + 7.
    v[2] = 7.0f;
    EXPECT_EQ(v[0] + v[1] + v[2], 10.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    // The cast selects the const indexer, which has to check its range as well, here at the lower
    // end.
    EXPECT_THROW(static_cast<const Vector3&>(v)[-1], std::out_of_range);
}

TEST(Vector3Int, ArithmeticAndConversion) {
    const Vector3Int a(1, 2, 3);
    EXPECT_EQ(a + Vector3Int::One() - Vector3Int(0, 0, 4), Vector3Int(2, 3, 0));
    EXPECT_EQ(2 * a, Vector3Int(2, 4, 6));
    EXPECT_EQ(a.ToVector3(), Vector3(1.0f, 2.0f, 3.0f));
    // Converting to Vector2 drops z, and converting back fills it with 0, so the 3 is lost.
    EXPECT_EQ(Vector2::FromVector3({1.0f, 2.0f, 3.0f}).ToVector3(), Vector3(1.0f, 2.0f, 0.0f));
}

} // namespace
} // namespace gatecrash::platform

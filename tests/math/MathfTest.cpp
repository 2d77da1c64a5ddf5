/*
 * Checks the scalar helpers on wrapping, clamping, rounding and smoothing, with most inputs chosen
 * at a boundary. The smoothing tests depend on velocity being passed by reference: each call reads
 * it and writes back the value for the next step, so it has to be kept from frame to frame. The
 * scalar and vector versions run through the same hand-computed cases and must agree.
 */
#include "MathTestSupport.h"

namespace gatecrash::platform {
namespace {

TEST(Mathf, ScalarHelpers) {
    // Repeat wraps into the range from 0 up to the length, negatives included: -1 + 3 = 2.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3.0f), 1.5f);
    // The value climbs to 3 and comes back, so 4 gives 2. The whole cycle is 6 long, which makes 7
    // the same as 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(7.0f, 3.0f), 1.0f);
    // The difference takes the shorter way round and keeps its sign, so crossing 360 gives 20
    // rather than -340.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    // Half of the 20 degree difference is added to the start, and the result is not wrapped back
    // to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // Equal ends would mean dividing by zero; the answer is 0 whatever the value.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 9.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 3.0f), 1.0f);
    // Zero counts as positive, so the result is never 0 here.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
}

TEST(Mathf, SaturatingAddStopsAtTheEndsOfIntsRange) {
    constexpr int MAX = std::numeric_limits<int>::max();
    constexpr int MIN = std::numeric_limits<int>::min();
    EXPECT_EQ(Mathf::SaturatingAdd(2, 3), 5);
    // Plain int addition would overflow here, which is undefined behaviour in C++. Operands of
    // opposite sign cannot overflow, so MAX + MIN gives the exact -1.
    EXPECT_EQ(Mathf::SaturatingAdd(MAX, 1), MAX);
    EXPECT_EQ(Mathf::SaturatingAdd(MAX - 1, 1), MAX);
    EXPECT_EQ(Mathf::SaturatingAdd(MIN, -1), MIN);
    EXPECT_EQ(Mathf::SaturatingAdd(MAX, MIN), -1);
}

TEST(Mathf, RoundingHalvesToEven) {
    struct Case {
        float input;
        int expected;
    };
    // Only exact halves go to the even neighbour: 2.5 gives 2 but 2.6 gives 3. Negative inputs
    // mirror the positive ones.
    const Case cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {2.6f, 3}, {-2.6f, -3}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.input), c.expected) << c.input;
        EXPECT_EQ(Mathf::Round(c.input), static_cast<float>(c.expected)) << c.input;
    }
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
}

// One step from rest at 0 towards 10, smoothTime 1, dt 0.1: omega 2, x 0.2, e = 1 / 1.22108.
TEST(SmoothDamp, MatchesHandComputedStep) {
    struct Case {
        float maxSpeed;
        float result;
        float velocity;
    };
    const Case cases[] = {
        // change = -10; temp = -2; v = 4e; result = 10 - 12e.
        {Mathf::Infinity, 0.17263406f, 3.27578865f},
        // change shortened to -2 (maxSpeed 2 x smoothTime 1); temp = -0.4; v = 0.8e; result = 2 - 2.4e.
        {2.0f, 0.03452681f, 0.65515773f},
    };
    for (const Case& c : cases) {
        // A new velocity for each case keeps the result of one from leaking into the next, since
        // the call overwrites it.
        Vector3 velocity3;
        const Vector3 result3 =
            Vector3::SmoothDamp(Vector3::Zero(), {0.0f, 0.0f, 10.0f}, velocity3, 1.0f, c.maxSpeed, 0.1f);
        EXPECT_TRUE(VectorNear({0.0f, 0.0f, c.result}, result3));
        EXPECT_TRUE(VectorNear({0.0f, 0.0f, c.velocity}, velocity3));

        float velocity = 0.0f;
        EXPECT_NEAR(Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, c.maxSpeed, 0.1f), c.result, 1e-5f);
        EXPECT_NEAR(velocity, c.velocity, 1e-5f);
    }
}

TEST(SmoothDamp, ReachesTargetWithoutOvershoot) {
    const Vector3 target(3.0f, 0.0f, 4.0f);
    Vector3 position;
    // It starts at 40 units a second towards a target only 5 away, so the velocity alone would
    // carry it past. The 300 frames cover 6 s, or 20 smooth times, which is ample to settle.
    Vector3 velocity = target.Normalized() * 40.0f;
    for (int frame = 0; frame < 300; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.3f, Mathf::Infinity, 0.02f);
        // The path starts at the origin, so a positive dot product means that the position lies
        // beyond the target.
        ASSERT_LE(Vector3::Dot(position - target, target), 1e-4f) << "passed the target at frame " << frame;
    }
    EXPECT_TRUE(VectorNear(target, position, 1e-3f));

    // A step that would pass the target lands on it and stops.
    float speed = 1000.0f;
    // At 1000 a second one step of 0.1 s covers far more than the distance of 1. The speed must be
    // cleared as well, or the next step would leave the target again.
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 1.0f, speed, 1.0f, Mathf::Infinity, 0.1f), 1.0f);
    EXPECT_EQ(speed, 0.0f);
    // Approaching from above works the same way.
    speed = -1000.0f;
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 1.0f, speed, 1.0f, Mathf::Infinity, 0.1f), 1.0f);
    // A zero smooth time is floored rather than dividing by zero.
    speed = 0.0f;
    EXPECT_TRUE(std::isfinite(Mathf::SmoothDamp(0.0f, 1.0f, speed, 0.0f, Mathf::Infinity, 0.02f)));
}

} // namespace
} // namespace gatecrash::platform

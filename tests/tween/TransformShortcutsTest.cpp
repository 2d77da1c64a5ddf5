/*
 * Runs the transform shortcuts through the engine's frames and compares the resulting pose with
 * known vectors. The tests cover world against local space, the ways a rotation can travel,
 * speed-based turning, scaling and punches. Orientation is judged by the forward vector, since one
 * rotation can be written as several sets of angles. Each test makes its own objects, starts
 * tweens, advances past their end and then reads the transform back.
 */
#include "TweenFixture.h"

#include "platform/core/Transform.h"

namespace gatecrash::testing {
namespace {

using platform::Ease;
using platform::Quaternion;
using platform::RotateMode;
using platform::Transform;
using platform::Tweens;
using platform::Vector3;

class TransformShortcutsTest : public TweenFixture {
protected:
    // The parent's offset of 10 along x makes world and local positions differ, so a tween that
    // wrote to the wrong space would end 10 units off.
    Transform& Parented() {
        auto& parent = Create("parent");
        parent.GetTransform().SetPosition({10, 0, 0});
        return Create("child", &parent.GetTransform()).GetTransform();
    }
};

TEST_F(TransformShortcutsTest, MovesInWorldOrLocalSpaceAndAlongOneAxis) {
    Transform& world = Parented();
    Transform& local = Parented();
    Transform& axis = Parented();
    axis.SetLocalPosition({1, 2, 3});
    Tweens::Move(world, {0, 5, 0}, 0.5f);
    Tweens::LocalMove(local, {0, 5, 0}, 0.5f);
    Tweens::LocalMoveY(axis, -5.0f, 0.5f);
    Advance(0.6f);
    EXPECT_EQ(world.Position(), Vector3(0, 5, 0));
    // Local (0, 5, 0) plus the parent's (10, 0, 0).
    EXPECT_EQ(local.Position(), Vector3(10, 5, 0));
    // Only y was tweened; x and z must keep their values of 1 and 3.
    EXPECT_EQ(axis.LocalPosition(), Vector3(1, -5, 3));
}

TEST_F(TransformShortcutsTest, RotateModes) {
    struct Case {
        RotateMode mode;
        Vector3 start;
        // The angles to reach for the two Fast modes, but the turn to add for the two AxisAdd
        // modes.
        Vector3 euler;
        Vector3 halfwayForward;
        Vector3 endForward;
    };
    const float half = 0.70710678f;
    // The halfway vector tells apart routes that share an end: to reach 270 degrees, Fast turns by
    // -90 and is at -45 halfway, while FastBeyond360 is at 135. In the last row a turn about the
    // world's z axis would swing forward to (1, 0, 0), so an unmoved forward proves that the local
    // axis was used.
    const Case cases[] = {
        {RotateMode::Fast, {0, 0, 0}, {0, 270, 0}, {-half, 0, half}, {-1, 0, 0}}, // the short way round
        {RotateMode::FastBeyond360, {0, 0, 0}, {0, 270, 0}, {half, 0, -half}, {-1, 0, 0}}, // the whole way
        {RotateMode::WorldAxisAdd, {0, 90, 0}, {0, 90, 0}, {half, 0, -half}, {0, 0, -1}},
        {RotateMode::LocalAxisAdd,
         {90, 0, 0},
         {0, 0, 90},
         {0, -1, 0},
         {0, -1, 0}}, // rolling about its forward
    };
    for (const Case& c : cases) {
        Transform& t = Create().GetTransform();
        t.SetEulerAngles(c.start);
        Tweens::Rotate(t, c.euler, 1.0f, c.mode).SetEase(Ease::Linear);
        Advance(0.5f);
        EXPECT_TRUE(ApproximatelyEqual(t.Forward(), c.halfwayForward, 1e-3f)) << static_cast<int>(c.mode);
        Advance(0.6f);
        EXPECT_TRUE(ApproximatelyEqual(t.Forward(), c.endForward, 1e-3f)) << static_cast<int>(c.mode);
    }
}

TEST_F(TransformShortcutsTest, SpeedBasedRotationBeyond360) {
    Transform& t = Create().GetTransform();
    auto spin = Tweens::Rotate(t, {0, 720, 0}, 360.0f, RotateMode::FastBeyond360)
                    .SetSpeedBased()
                    .SetEase(Ease::Linear);
    // The duration is worked out when the tween starts, so one frame has to run first: 720 degrees
    // at 360 per second take 2 s.
    Step();
    EXPECT_FLOAT_EQ(spin.Duration(), 2.0f);
}

TEST_F(TransformShortcutsTest, LocalRotateTowardsAQuaternionAndScale) {
    Transform& t = Parented();
    t.Parent()->SetEulerAngles({0, 90, 0});
    Tweens::LocalRotate(t, Quaternion::Euler(0, 90, 0), 0.5f);
    Tweens::Scale(t, 2.0f, 0.5f);
    Advance(0.6f);
    // The parent's 90 degrees and the local 90 degrees add up to a half turn in world space.
    EXPECT_TRUE(ApproximatelyEqual(t.Forward(), {0, 0, -1}, 1e-4f));
    EXPECT_EQ(t.LocalScale(), Vector3(2, 2, 2));
}

TEST_F(TransformShortcutsTest, PunchReturnsExactlyToItsStart) {
    Transform& t = Create().GetTransform();
    t.SetLocalScale({1.5f, 2.0f, 1.0f});
    t.SetLocalPosition({0.3f, 0.1f, 7.0f});
    // Read back from the transform, so the exact comparisons at the end use the values the tweens
    // themselves start from.
    const Vector3 scale = t.LocalScale();
    const Vector3 position = t.LocalPosition();
    float largestScale = 0;
    // This punch lasts only 0.08 s and is over before the first Advance returns, so its peak has
    // to be recorded from OnUpdate.
    Tweens::PunchScale(t, {0.15f, 0.2f, 0}, 0.08f, 2, 10).SetEase(Ease::InBounce).OnUpdate([&] {
        largestScale = std::max(largestScale, (t.LocalScale() - scale).Magnitude());
    });
    Tweens::PunchPosition(t, {0, 1, 0}, 0.5f);
    Advance(0.25f);
    EXPECT_NE(t.LocalPosition(), position);
    Advance(0.3f);
    // Without this check, a punch that never moved the scale would pass as well.
    EXPECT_GT(largestScale, 0.01f);
    EXPECT_EQ(t.LocalScale(), scale);
    EXPECT_EQ(t.LocalPosition(), position);
}

TEST_F(TransformShortcutsTest, PunchSwingsBackByItsElasticity) {
    float lowest[2] = {0, 0};
    const float elasticities[2] = {0.0f, 1.0f};
    for (int i = 0; i < 2; ++i) {
        Transform& t = Create().GetTransform();
        // An elasticity of 0 must never swing below the start, while 1 must swing clearly past it.
        // The closure copies i and each tween ends within its own pass, so every run writes its
        // own slot.
        Tweens::PunchPosition(t, {0, 1, 0}, 1.0f, 4, elasticities[i])
            .SetEase(Ease::Linear)
            .OnUpdate([&t, &lowest, i] { lowest[i] = std::min(lowest[i], t.LocalPosition().y); });
        Advance(1.1f);
    }
    EXPECT_EQ(lowest[0], 0.0f);
    EXPECT_LT(lowest[1], -0.3f);
}

} // namespace
} // namespace gatecrash::testing

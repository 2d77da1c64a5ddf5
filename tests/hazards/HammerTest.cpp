/*
 * Runs the hammer's swing patterns in small time steps and compares the handle's rotation with the
 * expected angle at chosen moments. A helper builds a hammer with a handle child, and another
 * measures how far the handle is from an angle about the hammer's axis. One test covers the timing
 * and looping of the patterns, another the easing inside a segment.
 */
#include "combat/Hammer.h"

#include "support/EngineFixture.h"

#include "platform/tween/TweenEngine.h"

#include <vector>

namespace gatecrash::testing {
namespace {

using namespace platform;

class HammerTest : public EngineFixture {
protected:
    static constexpr float TICK = 0.01f;

    // The hammer's motion is made of tweens, which stand still without this engine.
    HammerTest() { TweenEngine::Install(Engine()); }

    Hammer& MakeHammer(Hammer::HitMode mode, bool reverse, const Vector3& axis) {
        SceneObject& root = Create("Hammer");
        // The fields are filled after the component is added, so the hammer must not read them
        // before the first step. Tests step only once this helper has returned.
        auto& hammer = root.AddComponent<Hammer>();
        hammer.handle = &Create("Handle", &root.GetTransform()).GetTransform();
        hammer.hitMode = mode;
        hammer.reverse = reverse;
        hammer.axis = axis;
        return hammer;
    }

    // Degrees between the handle's local rotation and axis × angle.
    static float Off(const Hammer& hammer, float angle) {
        // The angle between two rotations has no sign, but -90 and 90 are 180 apart, so a swing to
        // the wrong side still shows.
        return Quaternion::Angle(hammer.handle->LocalRotation(), Quaternion::Euler(hammer.axis * angle));
    }
};

TEST_F(HammerTest, EachPatternPosesTheHandleAtEverySegmentEndAndLoops) {
    struct Pose {
        float seconds; // since start
        float angle;
    };
    const struct {
        Hammer::HitMode mode;
        bool reverse;
        float startAngle;
        std::vector<Pose> poses;
    } cases[] = {
        {Hammer::HitMode::Swing, false, -90, {{1, 90}, {2, -90}, {3, 90}}},
        {Hammer::HitMode::Swing, true, -90, {{1, 90}, {2, -90}}},
        {Hammer::HitMode::OneSide, false, 0, {{1, -90}, {2.5f, 0}, {3.5f, -90}}},
        {Hammer::HitMode::BothSide, false, 0, {{1, 90}, {1.5f, 0}, {2.5f, -90}, {3, 0}, {4, 90}}},
        {Hammer::HitMode::OneSide, true, -90, {{1.5f, 0}, {2.5f, -90}, {4, 0}}},
        {Hammer::HitMode::BothSide, true, 0, {{1, -90}, {1.5f, 0}, {2.5f, 90}, {3, 0}, {4, -90}}},
    };
    // OneSide takes 1 s out and 1.5 s back, so its pose at 3.5 s repeats the one at 1 s. BothSide
    // repeats after 3 s. Reverse mirrors BothSide and starts OneSide at -90, but leaves Swing as
    // it is.
    for (const auto& c : cases) {
        const Hammer& hammer = MakeHammer(c.mode, c.reverse, {0, 0, 1});
        Step(1, TICK);
        EXPECT_LT(Off(hammer, c.startAngle), 3.0f) << "start, mode " << static_cast<int>(c.mode);
        // Pose times count from the start, and the first step has already used one tick.
        float elapsed = TICK;
        for (const Pose& pose : c.poses) {
            Advance(pose.seconds - elapsed, TICK);
            elapsed = pose.seconds;
            EXPECT_LT(Off(hammer, pose.angle), 3.0f)
                << "mode " << static_cast<int>(c.mode) << " reverse " << c.reverse << " at " << pose.seconds;
        }
        Scene().DestroyImmediate(hammer.GetSceneObject());
    }
}

TEST_F(HammerTest, SegmentsUseTheirEases) {
    const Hammer& bounce = MakeHammer(Hammer::HitMode::OneSide, false, {1, 0, 0});
    const Hammer& swing = MakeHammer(Hammer::HitMode::Swing, false, {0, 1, 0});
    Advance(0.5f, TICK);
    EXPECT_LT(Off(bounce, -90 * 0.765625f), 3.0f) << "OutBounce at half time";
    // A Swing segment is fastest here, about 2.8° per tick, so the 3° tolerance allows one tick of
    // lag.
    EXPECT_LT(Off(swing, 0), 3.0f) << "InOutSine at half time";
    Advance(0.75f, TICK);
    // At 1.25 s the way back has run 0.25 of its 1.5 s. That leaves (5/6)² of -90, about -62.5°,
    // where a linear return would be at -75°.
    const float back = 1 - 0.25f / 1.5f;
    EXPECT_LT(Off(bounce, -90 * back * back), 3.0f) << "the default ease (OutQuad) on the way back";
}

TEST_F(HammerTest, WithoutHandleDoesNothing) {
    SceneObject& root = Create("Hammer");
    root.AddComponent<Hammer>();
    Advance(1.0f);
    EXPECT_EQ(root.GetTransform().LocalRotation(), Quaternion::Identity());
}

} // namespace
} // namespace gatecrash::testing

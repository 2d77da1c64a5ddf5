/*
 * Moves followers and positioners along one spline held by the fixture and checks percent,
 * distance and transform. Followers advance with time, so their tests run on Advance; positioners
 * are set by percent or distance and move their transform at once. The line is 10 units long
 * unless a test reshapes it, so a percent times ten is the distance. Changing the spline
 * afterwards keeps the percent and places the object anew.
 */
#include "spline/SplineFixture.h"

#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePositioner.h"

using namespace gatecrash::platform;
using namespace gatecrash::platform::splinetest;

namespace {

class SplineTracerTest : public gatecrash::testing::SplineFixture {
protected:
    SplineTracerTest() : SplineFixture(StraightLine({0, 0, 0}, {0, 0, 10})) {}
    template <class T> T& MakeTracer() {
        T& tracer = Create("Tracer").AddComponent<T>();
        // Every tracer made here shares the fixture's spline, so reshaping it affects them all.
        tracer.spline = &spline;
        return tracer;
    }
};

TEST_F(SplineTracerTest, FollowerAtSpeedTwoReachesTheEndOfTenUnitsAfterFiveSeconds) {
    auto& follower = MakeTracer<SplineFollower>();
    follower.followSpeed = 2.0f;
    int motions = 0;
    follower.onMotionApplied += [&] { ++motions; };
    Advance(2.5f);
    EXPECT_NEAR(follower.GetPercent(), 0.5, 1e-3);
    EXPECT_NEAR(follower.GetDistance(), 5.0, 1e-2);
    Advance(2.4f);
    // After 4.9 seconds at speed 2 the follower has covered 9.8 units; the next tenth of a second
    // brings the missing 0.2.
    EXPECT_LT(follower.GetPercent(), 1.0);
    Advance(0.1f);
    EXPECT_EQ(follower.GetPercent(), 1.0);
    Advance(1.0f);
    EXPECT_EQ(follower.GetPercent(), 1.0);
    EXPECT_TRUE(VectorNear({0, 0, 10}, follower.GetTransform().Position(), 1e-4f));
    // 300 motions over six seconds mean the event fires for each small step and not once per
    // Advance call.
    EXPECT_GE(motions, 300);
}

TEST_F(SplineTracerTest, FollowerRespectsFollowFlagTimeScaleAndDirection) {
    auto& follower = MakeTracer<SplineFollower>();
    follower.followSpeed = 1.0f;
    follower.follow = false;
    Advance(1.0f);
    EXPECT_EQ(follower.GetPercent(), 0.0);

    follower.follow = true;
    Time::SetTimeScale(0.5f);
    Advance(2.0f);
    // Two seconds at half time scale and speed 1 make 1 unit, a tenth of the line.
    EXPECT_NEAR(follower.GetPercent(), 0.1, 2e-3);

    // A negative speed runs backwards. At half time scale it covers 2 units in the second, more
    // than the 1 unit travelled, so the follower stops exactly at the start.
    follower.followSpeed = -4.0f;
    Advance(1.0f);
    EXPECT_EQ(follower.GetPercent(), 0.0);
}

TEST_F(SplineTracerTest, PlacementAppliesOffsetAndRotationFlags) {
    std::vector<SplinePoint> points = StraightLine({0, 0, 0}, {10, 0, 0});
    spline.SetPoints(points);
    auto& positioner = MakeTracer<SplinePositioner>();
    positioner.motionOffset = {0.5f, 2.0f};
    positioner.SetPercent(0.3);
    // Running along +X the spline's right is -Z.
    EXPECT_TRUE(VectorNear({3, 2, -0.5f}, positioner.GetTransform().Position(), 1e-4f));
    EXPECT_TRUE(VectorNear(Vector3::Right(), positioner.GetTransform().Forward(), 1e-4f));

    positioner.applyRotation = false;
    positioner.applyPosition = false;
    // Turned by hand to face +Z, so that any rotation applied by the next SetPercent would be
    // seen.
    positioner.GetTransform().SetRotation(Quaternion::Identity());
    positioner.SetPercent(0.9);
    EXPECT_TRUE(VectorNear({3, 2, -0.5f}, positioner.GetTransform().Position(), 1e-4f));
    EXPECT_TRUE(VectorNear(Vector3::Forward(), positioner.GetTransform().Forward(), 1e-4f));
    // The sample is still refreshed with both flags off; only the transform is left alone.
    EXPECT_NEAR(positioner.GetResult().position.x, 9.0f, 1e-4f);
}

TEST_F(SplineTracerTest, PositionerFollowsAReshapedOrReassignedSpline) {
    auto& positioner = MakeTracer<SplinePositioner>();
    positioner.SetDistance(4.0);
    EXPECT_NEAR(positioner.GetPercent(), 0.4, 1e-6);
    spline.SetPoints(StraightLine({0, 5, 0}, {0, 5, 10}));
    // The reshaped spline reaches the positioner during an update, so a step must pass before its
    // position is read.
    Step();
    EXPECT_TRUE(VectorNear({0, 5, 4}, positioner.GetTransform().Position(), 1e-4f))
        << "re-placed after reshape";

    auto& other = Create("Other").AddComponent<SplineComputer>();
    other.SetPoints(StraightLine({1, 0, 0}, {1, 0, 20}));
    positioner.spline = &other;
    // Places the object without waiting for a step. The percent carries over, not the distance:
    // 0.4 of the 20-unit line is 8.
    positioner.RebuildImmediate();
    EXPECT_TRUE(VectorNear({1, 0, 8}, positioner.GetTransform().Position(), 1e-4f));
}

TEST_F(SplineTracerTest, ListenerMovingItsTracerDoesNotRecurse) {
    auto& positioner = MakeTracer<SplinePositioner>();
    int calls = 0;
    positioner.onMotionApplied += [&] {
        ++calls;
        // The nested call must store 0.75 without raising the event again, otherwise this listener
        // would call itself without end.
        positioner.SetPercent(0.75);
    };
    positioner.SetPercent(0.25);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(positioner.GetPercent(), 0.75);
}

} // namespace

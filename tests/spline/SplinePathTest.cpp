/*
 * Checks spline paths against closed-form lengths, against a dense polyline built from the same
 * points by ReferenceCurve, and against fixed answers for degenerate input. A percent here is a
 * fraction of arc length, not of the curve parameter, and the tests cross between percents,
 * distances and positions through Evaluate, Travel, CalculateLength and Project. The parameterised
 * suite repeats its two tests over several shapes whose parameter speed is uneven, which is where
 * a mix-up between parameter and arc length would show. Each test builds its own path, so none
 * depends on another having run.
 */
#include "spline/SplineTestSupport.h"

#include "platform/spline/SplinePath.h"

#include <gtest/gtest.h>

#include <string>

using namespace gatecrash::platform;
using namespace gatecrash::platform::splinetest;

namespace {

TEST(SplinePathTest, StraightLineLengthIsItsDistance) {
    const SplinePath path(StraightLine({1, 2, 3}, {1, 2, 13}));
    EXPECT_NEAR(path.Length(), 10.0, 1e-5);
    EXPECT_NEAR(path.CalculateLength(0.25, 0.75), 5.0, 1e-5);
    // A quarter of the 10 units from z = 3 gives z = 3 + 2.5 = 5.5.
    EXPECT_TRUE(VectorNear({1, 2, 5.5f}, path.Evaluate(0.25).position, 1e-4f));
}

TEST(SplinePathTest, QuarterCircleMatchesArcAndDensePolyline) {
    constexpr float RADIUS = 7.0f;
    const SplinePath path(QuarterCircle(RADIUS));
    const double arc = Mathf::PI * RADIUS / 2.0;
    // The cubic only approximates a circle, so the true arc (about 10.996) gets a looser tolerance
    // than the polyline below, which follows the very same cubic.
    EXPECT_NEAR(path.Length(), arc, arc * 1e-3);
    const double dense = ReferenceCurve(QuarterCircle(RADIUS)).Length();
    EXPECT_NEAR(path.Length(), dense, dense * 1e-6);
    // Halfway along the arc lies on the diagonal.
    const Vector3 middle = path.Evaluate(0.5).position;
    EXPECT_NEAR(middle.x, middle.z, 1e-4);
    EXPECT_NEAR(middle.Magnitude(), RADIUS, RADIUS * 3e-4);
}

// The name becomes the suffix of the generated test, so it must be unique within the suite and
// made of letters and digits.
struct ShapeCase {
    std::string name;
    std::vector<SplinePoint> points;
};

class SplinePathShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// The point at a percent is the point at that fraction of the arc length, and Travel/CalculateLength agree.
TEST_P(SplinePathShapeTest, PercentAndDistanceAgreeWithDenseMeasure) {
    const SplinePath path(GetParam().points);
    const ReferenceCurve reference(GetParam().points);
    // Asserted first because each distance in the loop is scaled by the reference length; with
    // unequal lengths every later comparison would fail for the same reason.
    ASSERT_NEAR(path.Length(), reference.Length(), reference.Length() * 1e-5);
    // Runs through 41 percents, so both ends, 0 and 1, are checked as well.
    for (int i = 0; i <= 40; ++i) {
        const double percent = i / 40.0;
        const double distance = percent * reference.Length();
        EXPECT_TRUE(VectorNear(reference.AtDistance(distance), path.Evaluate(percent).position, 1e-3f))
            << "at percent " << percent;
        EXPECT_NEAR(path.CalculateLength(0.0, percent), distance, 1e-3);
        EXPECT_NEAR(path.Travel(0.0, distance), percent, 1e-6);
    }
}

TEST_P(SplinePathShapeTest, FrameIsUnitAlongTheCurveWithPerpendicularUp) {
    const SplinePath path(GetParam().points);
    constexpr double H = 1e-4;
    // Starts at 1 and stops at 49 because the chord reaches H to either side; at the ends one of
    // its points would be clamped. The polyline's corners lie at about 0.349 and 0.610 of its
    // length, between sampled percents, so no chord cuts across one.
    for (int i = 1; i < 50; ++i) {
        const SplineSample sample = path.Evaluate(i / 50.0);
        const Vector3 chord = (path.Evaluate(i / 50.0 + H).position - path.Evaluate(i / 50.0 - H).position);
        EXPECT_NEAR(sample.forward.Magnitude(), 1.0f, 1e-5f);
        EXPECT_NEAR(sample.up.Magnitude(), 1.0f, 1e-5f);
        EXPECT_NEAR(Vector3::Dot(sample.up, sample.forward), 0.0f, 1e-5f);
        // A dot product above 0.999 keeps forward within about 2.6 degrees of the chord.
        EXPECT_GT(Vector3::Dot(sample.forward, chord.Normalized()), 0.999f) << "at " << i / 50.0;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SplinePathShapeTest,
                         ::testing::Values(ShapeCase{"circle", QuarterCircle(3)},
                                           ShapeCase{"wiggle", Wiggle()}, ShapeCase{"polyline", Polyline()}),
                         [](const auto& info) { return info.param.name; });

TEST(SplinePathTest, TravelMovesBothWaysAndStopsExactlyAtTheEnds) {
    const SplinePath path(StraightLine({0, 0, 0}, {0, 0, 10}));
    EXPECT_NEAR(path.Travel(0.2, 3.0), 0.5, 1e-9);
    EXPECT_NEAR(path.Travel(0.5, 3.0, SplineDirection::Backward), 0.2, 1e-9);
    // A negative distance reverses the direction: 0.5 - 3 / 10 = 0.2, the same as travelling
    // backward.
    EXPECT_NEAR(path.Travel(0.5, -3.0), 0.2, 1e-9);
    // 0.9 + 5 / 10 would be 1.4. The comparison is exact so that callers can test for the end with
    // equality.
    EXPECT_EQ(path.Travel(0.9, 5.0), 1.0);
    EXPECT_EQ(path.Travel(0.1, 5.0, SplineDirection::Backward), 0.0);
}

TEST(SplinePathTest, ProjectFindsTheNearestPercent) {
    const SplinePath path(QuarterCircle(5));
    for (double percent : {0.1, 0.37, 0.5, 0.9}) {
        const SplineSample on = path.Evaluate(percent);
        // Off the curve along its normal plane (outwards from the circle and upwards).
        const Vector3 off = on.position + on.Right() * -0.3f + on.up * 0.4f;
        // The offset is perpendicular to the curve and 0.5 long (sides 0.3 and 0.4), far less than
        // the radius of 5, so the starting point remains the nearest one.
        const SplineSample projected = path.Project(off);
        EXPECT_NEAR(projected.percent, percent, 1e-4);
        EXPECT_TRUE(VectorNear(on.position, projected.position, 1e-3f));
    }
    // These points lie beyond the two ends, so the nearest point is the end itself and the percent
    // must be exact.
    EXPECT_EQ(path.Project({20, 0, -20}).percent, 0.0);
    EXPECT_EQ(path.Project({-3, 0, 30}).percent, 1.0);
}

TEST(SplinePathTest, NormalsSizesAndColoursBlendBetweenPoints) {
    std::vector<SplinePoint> points = StraightLine({0, 0, 0}, {0, 0, 10});
    points[0].size = 1.0f;
    points[1].size = 3.0f;
    points[1].normal = Vector3::Right();
    points[1].color = Color::Black();
    const SplinePath path(points);
    const SplineSample middle = path.Evaluate(0.5);
    EXPECT_NEAR(middle.size, 2.0f, 1e-4f);
    // The blended up is normalised again: halfway between +Y and +X it is (0.707, 0.707, 0), not
    // (0.5, 0.5, 0).
    EXPECT_TRUE(VectorNear(Vector3(1, 1, 0).Normalized(), middle.up, 1e-4f));
    EXPECT_TRUE(ColorNear(Color(0.5f, 0.5f, 0.5f, 1.0f), middle.color, 1e-4f));
}

TEST(SplinePathTest, DegeneratePathsGiveBoundedAnswers) {
    const SplinePath empty;
    EXPECT_EQ(empty.Length(), 0.0);
    EXPECT_EQ(empty.Evaluate(0.5).position, Vector3::Zero());
    // With no length there is nothing to turn 4 units into a percent with, so the starting percent
    // comes back unchanged.
    EXPECT_EQ(empty.Travel(0.3, 4.0), 0.3);

    const SplinePath single({SplinePoint({1, 2, 3})});
    EXPECT_EQ(single.Evaluate(0.7).position, Vector3(1, 2, 3));
    EXPECT_EQ(single.Project({5, 5, 5}).position, Vector3(1, 2, 3));

    const SplinePath collapsed({SplinePoint({1, 1, 1}), SplinePoint({1, 1, 1})});
    EXPECT_EQ(collapsed.Length(), 0.0);
    EXPECT_EQ(collapsed.Evaluate(1.0).position, Vector3(1, 1, 1));

    const SplinePath line(StraightLine({0, 0, 0}, {0, 0, 10}));
    EXPECT_EQ(line.Evaluate(-2.0).percent, 0.0);
    // NaN compares false with everything and would slip through an ordinary clamp, hence its own
    // check: it counts as the start.
    EXPECT_EQ(line.Evaluate(std::nan("")).percent, 0.0);
    EXPECT_EQ(line.Evaluate(7.0).percent, 1.0);
}

TEST(SplinePathTest, SetPointsRebuildsAtOnce) {
    SplinePath path(StraightLine({0, 0, 0}, {0, 0, 10}));
    path.SetPoints(StraightLine({0, 0, 0}, {0, 0, 4}));
    // Read straight after SetPoints, with no update in between, so a stale length of 10 would be
    // caught here.
    EXPECT_NEAR(path.Length(), 4.0, 1e-5);
    EXPECT_TRUE(VectorNear({0, 0, 4}, path.Evaluate(1.0).position, 1e-5f));
}

} // namespace

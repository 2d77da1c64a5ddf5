/*
 * Checks how a spline component converts between local and world space and how it reacts to edits.
 * Each test lays a straight line on a moved and turned object, so positions and lengths can be
 * worked out by hand, and then changes the transform or the points and reads the results straight
 * away.
 */
#include "spline/SplineTestSupport.h"
#include "support/EngineFixture.h"

#include "platform/spline/SplineComputer.h"

#include <stdexcept>

using namespace gatecrash::platform;
using namespace gatecrash::platform::splinetest;

namespace {

class SplineComputerTest : public gatecrash::testing::EngineFixture {
protected:
    // The object stands at X 10 with a quarter turn about Y, so local and world coordinates differ
    // and mixing them up shows.
    SplineComputer& MakeSpline(SplineSpace space) {
        SceneObject& object = Create("Spline");
        object.GetTransform().SetPosition({10, 0, 0});
        object.GetTransform().SetEulerAngles({0, 90, 0});
        auto& spline = object.AddComponent<SplineComputer>();
        spline.SetSpace(space);
        return spline;
    }
};

TEST_F(SplineComputerTest, LocalSplineAnswersInWorldSpaceAndFollowsItsObject) {
    SplineComputer& spline = MakeSpline(SplineSpace::Local);
    spline.SetPoints(StraightLine({0, 0, 0}, {0, 0, 4}), SplineSpace::Local);
    // +90 degrees about Y turns local forward into world right.
    EXPECT_TRUE(VectorNear({14, 0, 0}, spline.Evaluate(1.0).position, 1e-4f));
    EXPECT_TRUE(VectorNear(Vector3::Right(), spline.Evaluate(0.5).forward, 1e-4f));

    const auto revision = spline.Revision();
    spline.GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_GT(spline.Revision(), revision);
    // The scale doubles the length from 4 to 8, so the end moves from X 14 to 10 + 8 = 18.
    EXPECT_NEAR(spline.CalculateLength(), 8.0, 1e-4);
    EXPECT_TRUE(VectorNear({18, 0, 0}, spline.Evaluate(1.0).position, 1e-4f));
}

TEST_F(SplineComputerTest, PointsConvertBetweenSpaces) {
    SplineComputer& spline = MakeSpline(SplineSpace::Local);
    spline.SetPoints(StraightLine({10, 0, 0}, {10, 0, 6}), SplineSpace::World);
    EXPECT_TRUE(VectorNear({0, 0, 0}, spline.GetPoint(0, SplineSpace::Local).position, 1e-4f));
    // Relative to the object the world point is (0, 0, 6), and undoing the quarter turn makes that
    // (-6, 0, 0).
    EXPECT_TRUE(VectorNear({-6, 0, 0}, spline.GetPoint(1, SplineSpace::Local).position, 1e-4f));
    EXPECT_TRUE(VectorNear({10, 0, 6}, spline.GetPoints()[1].position, 1e-4f));

    spline.SetSpace(SplineSpace::World);
    EXPECT_TRUE(VectorNear({10, 0, 6}, spline.GetPoint(1, SplineSpace::World).position, 1e-4f));
    spline.GetTransform().SetPosition({0, 0, 0});
    EXPECT_TRUE(VectorNear({10, 0, 6}, spline.Evaluate(1.0).position, 1e-4f)) << "world points stay put";
}

TEST_F(SplineComputerTest, PointEditsRebuildAtOnce) {
    SplineComputer& spline = MakeSpline(SplineSpace::World);
    spline.SetPoints(StraightLine({0, 0, 0}, {0, 0, 6}));
    spline.SetPointPosition(1, {0, 0, 9});
    EXPECT_NEAR(spline.CalculateLength(), 9.0, 1e-3);
    EXPECT_TRUE(VectorNear({0, 0, 11}, spline.GetPoint(1).tangent2, 1e-5f)) << "handles move with the point";
    // With both handles on the point itself the curve is still straight, so its length stays 9.
    spline.SetPointTangents(1, {0, 0, 9}, {0, 0, 9});
    EXPECT_TRUE(VectorNear({0, 0, 9}, spline.GetPoint(1).tangent, 1e-5f));
    EXPECT_NEAR(spline.CalculateLength(), 9.0, 1e-3);

    EXPECT_THROW(spline.GetPoint(2), std::out_of_range);
    EXPECT_THROW(spline.SetPointPosition(-1, {}), std::out_of_range);
}

} // namespace

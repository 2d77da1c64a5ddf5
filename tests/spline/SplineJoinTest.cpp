#include "spline/SplineTestSupport.h"
#include "support/EngineFixture.h"

#include "platform/spline/SplineAnchor.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineJoin.h"

using namespace gatecrash::platform;
using namespace gatecrash::platform::splinetest;

namespace {

// A road of pieces built at run time, each with its own anchors, and a spline joined through them.
class SplineJoinTest : public gatecrash::testing::EngineFixture {
protected:
    // A piece at `at` with anchors at these local z positions.
    void Piece(const Vector3& at, std::initializer_list<float> zs) {
        SceneObject& piece = Create("Piece", &road.GetTransform());
        piece.GetTransform().SetPosition(at);
        for (float z : zs) {
            SceneObject& anchor = Create("Anchor", &piece.GetTransform());
            anchor.GetTransform().SetLocalPosition({0, 0, z});
            anchor.AddComponent<SplineAnchor>();
        }
    }

    SplineJoin& Join() {
        SceneObject& object = Create("Path");
        object.SetActive(false);
        spline = &object.AddComponent<SplineComputer>();
        spline->SetPoints(StraightLine({0, 0, -5}, {0, 0, 5}), SplineSpace::World);
        auto& join = object.AddComponent<SplineJoin>();
        join.source = &road.GetTransform();
        object.SetActive(true); // joins on creation
        return join;
    }

    SceneObject& road = Create("Road");
    SplineComputer* spline = nullptr;
};

TEST_F(SplineJoinTest, PassesThroughTheAnchorsInHierarchyOrderWeldingSharedEnds) {
    Piece({0, 0, 0}, {0, 10});
    Piece({0, 0, 10}, {0, 5, 10}); // its first anchor sits on the last piece's end
    Piece({4, 0, 20}, {0, 10});
    ASSERT_TRUE(Join().Joined());
    const auto points = spline->GetPoints();
    ASSERT_EQ(points.size(), 6u);
    const Vector3 expected[] = {{0, 0, 0}, {0, 0, 10}, {0, 0, 15}, {0, 0, 20}, {4, 0, 20}, {4, 0, 30}};
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_TRUE(VectorNear(expected[i], points[i].position, 1e-4f)) << i;
    // Straight runs stay straight: the middle of the first stretch lies on it.
    EXPECT_NEAR(spline->Project({0, 0, 5}).position.x, 0.0f, 1e-3f);
    EXPECT_TRUE(VectorNear({4, 0, 30}, spline->Evaluate(1.0).position, 1e-4f));
}

TEST_F(SplineJoinTest, WithoutTwoAnchorsTheSplineKeepsItsOwnPointsAndSaysSo) {
    Piece({0, 0, 0}, {3});
    const SplineJoin& join = Join();
    EXPECT_FALSE(join.Joined());
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, "SplineJoin 'Path': fewer than two anchors under 'Road'; the spline keeps its own points"));
    EXPECT_TRUE(VectorNear({0, 0, -5}, spline->Evaluate(0.0).position, 1e-4f));
}

} // namespace

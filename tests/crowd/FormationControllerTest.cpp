/*
 * Checks where the formation builders put their members and that the update functions can put
 * existing children back in the same places. The fixture captures a one-object template and
 * creates an empty "Crowd" parent; each case builds under that parent, reads the world positions
 * in child order and compares them with a list. The children are removed after each case, because
 * the next one reads all children of the same parent. The last tests cover counts of zero or less
 * and a parent with too few children.
 */
#include "player/FormationController.h"
#include "platform/data/TemplateCapture.h"
#include "support/EngineFixture.h"

#include <functional>

namespace gatecrash::testing {
namespace {
using namespace platform;

constexpr float NEAR = 1e-4f;

class FormationControllerTest : public EngineFixture {
protected:
    // The original serves only to capture the template, which is used after the original is gone.
    // It is destroyed at once rather than at a frame's end, as these tests run no frames.
    FormationControllerTest() {
        SceneObject& original = Create("Member");
        SceneObject* roots[] = {&original};
        member = TemplateCapture::Capture(roots, "member");
        Scene().DestroyImmediate(original);
    }

    std::vector<Vector3> ChildPositions() const {
        std::vector<Vector3> out;
        for (const Transform* child : parent.GetTransform().Children())
            out.push_back(child->Position());
        return out;
    }

    static void ExpectPositions(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected) {
        // A failed ASSERT leaves only this helper, which keeps the loop from indexing past the
        // shorter list; the calling test goes on.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(actual[i].x, expected[i].x, NEAR) << "member " << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, NEAR) << "member " << i;
            EXPECT_NEAR(actual[i].z, expected[i].z, NEAR) << "member " << i;
        }
    }

    void ClearChildren() {
        // Walks a copy of the list, because destroying a child changes the parent's own list
        // during the loop.
        for (Transform* child : std::vector<Transform*>(parent.GetTransform().Children()))
            Scene().DestroyImmediate(child->GetSceneObject());
    }

    Template member;
    SceneObject& parent = Create("Crowd");
};

using Build = std::function<void(const Template*, Transform&)>;

// The circle is a walk rather than points around a centre: each member stands one step on from the
// last, with the step turning a quarter each time. For 4 members that gives (1, 0), (1, 1), (0, 1)
// and back to (0, 0). The triangle's row r, counted from 0, holds r + 1 members, centred on x = 0.
TEST_F(FormationControllerTest, ShapesPlaceTheirMembersInOrder) {
    const Vector3 one{1, 1, 1};
    const struct {
        const char* name;
        Build build;
        std::vector<Vector3> expected;
    } cases[] = {
        {"square of 10 (3 columns, short fourth row)",
         [&](const Template* t, Transform& p) {
             // Members fill a row along x and then move up. With 3 columns, index 4 is column 1 of
             // row 1, so it stands at (1 * 2, 1 * 3, 0) = (2, 3, 0).
             FormationController::SquareFormation(t, p, 10, {2, 3, 1});
         },
         {{0, 0, 0},
          {2, 0, 0},
          {4, 0, 0},
          {0, 3, 0},
          {2, 3, 0},
          {4, 3, 0},
          {0, 6, 0},
          {2, 6, 0},
          {4, 6, 0},
          {0, 9, 0}}},
        {"square of 3 (one column)",
         [&](const Template* t, Transform& p) {
             FormationController::SquareFormation(t, p, 3, {2, 3, 1});
         },
         {{0, 0, 0}, {0, 3, 0}, {0, 6, 0}}},
        {"triangle of 3 rows",
         [&](const Template* t, Transform& p) { FormationController::TriangleFormation(t, p, 3, one); },
         {{0, 0, 0}, {-0.5f, -1, 0}, {0.5f, -1, 0}, {-1, -2, 0}, {0, -2, 0}, {1, -2, 0}}},
        {"circle of 4",
         [&](const Template* t, Transform& p) { FormationController::CircleFormation(t, p, 4, one); },
         {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}},
        {"half circle of 3",
         [&](const Template* t, Transform& p) {
             // Three members split the half turn into two steps: 0, 90 and 180 degrees, with x
             // scaled by 2 and y by 1.
             FormationController::HalfCircleFormation(t, p, 3, {2, 1, 1});
         },
         {{2, 0, 0}, {0, 1, 0}, {-2, 0, 0}}},
        {"half circle of 1 (no angle step)",
         [&](const Template* t, Transform& p) {
             // The half turn is split into one step fewer than there are members, which would be
             // zero steps here. The single member must land at the starting angle.
             FormationController::HalfCircleFormation(t, p, 1, {2, 1, 1});
         },
         {{2, 0, 0}}},
        {"sphere of 3 points and 4 meridians",
         [&](const Template* t, Transform& p) {
             // The first meridian has all 3 points; the other three leave out the shared start (2,
             // 0, 0) but repeat the end (-2, 0, 0). That makes 3 + 3 * 2 = 9 members. Each
             // meridian is a further quarter turn about the x axis, so the middle point goes from
             // (0, 1, 0) to (0, 0, 1) and on.
             FormationController::SphereFormation(t, p, 3, {2, 1, 1}, 4);
         },
         {{2, 0, 0},
          {0, 1, 0},
          {-2, 0, 0},
          {0, 0, 1},
          {-2, 0, 0},
          {0, -1, 0},
          {-2, 0, 0},
          {0, 0, -1},
          {-2, 0, 0}}},
        {"sphere of 1 meridian is a half circle",
         [&](const Template* t, Transform& p) {
             FormationController::SphereFormation(t, p, 3, {2, 1, 1}, 1);
         },
         {{2, 0, 0}, {0, 1, 0}, {-2, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected positions are around the world origin, so moving the parent away shows that
        // these shapes ignore its position.
        parent.GetTransform().SetPosition({7, 7, 7});
        c.build(&member, parent.GetTransform());
        ExpectPositions(ChildPositions(), c.expected);
        ClearChildren();
    }
}

TEST_F(FormationControllerTest, SpiralStartsAtTheParentAndClimbsByItsThirdAxis) {
    // Unlike the other shapes, the spiral counts from the parent's position, so this offset is
    // part of every expected value.
    parent.GetTransform().SetPosition({5, 1, 0});
    const struct {
        const char* name;
        Vector3 angle;
        Dimensions dimensions;
        std::vector<Vector3> expected;
    } cases[] = {
        {"2D without waves: a diagonal line",
         {0, 0, 0},
         Dimensions::_2D,
         {{7, 4, 0}, {9, 7, 0}, {11, 10, 0}}},
        {"XZ climbs by radius.z", {0, 0, 0}, Dimensions::XZ, {{7, 4, 0.5f}, {9, 7, 1}, {11, 10, 1.5f}}},
        {"3D with angle.z 0 climbs like XZ",
         {0, 0, 0},
         Dimensions::_3D,
         {{7, 4, 0.5f}, {9, 7, 1}, {11, 10, 1.5f}}},
        // angle 4: member i turns by a quarter; cos 1, 0, -1 and sin 0, 1, 0.
        {"waves of period 4", {4, 4, 4}, Dimensions::_3D, {{7, 1, 0}, {7, 4, 0.5f}, {5, 4, 0.5f}}},
    };
    // Each member adds a step to the one before. With angle 0 the step is the full radius: (5, 1)
    // becomes (7, 4), then (9, 7). With period 4, x steps by 2 * cos, giving 7, 7, 5, and y by 3 *
    // sin, giving 1, 4, 4; z steps by 0.5 * sin, giving 0, 0.5, 0.5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormationController::SpiralFormation(&member, parent.GetTransform(), 3, {2, 3, 0.5f}, c.angle,
                                             c.dimensions);
        ExpectPositions(ChildPositions(), c.expected);
        ClearChildren();
    }
}

// Builds a formation, scatters its children and lets the matching update function place them
// again. Build and update must get the same count, radius and angles, as the positions are
// compared child by child.
TEST_F(FormationControllerTest, ReplacingWithoutATemplateReusesTheChildrenInBuildingOrder) {
    const Vector3 radius{1.5f, 2, 0.5f};
    const Vector3 angle{10, 10, 3};
    const struct {
        const char* name;
        std::function<void(const Template*)> build;
        std::function<void()> update;
    } cases[] = {
        {"square",
         [&](const Template* t) {
             FormationController::SquareFormation(t, parent.GetTransform(), 7, radius);
         },
         [&] { FormationController::UpdateSquareFormation(parent.GetTransform(), 7, radius); }},
        {"circle",
         [&](const Template* t) {
             FormationController::CircleFormation(t, parent.GetTransform(), 6, radius);
         },
         [&] { FormationController::UpdateCircleFormation(parent.GetTransform(), 6, radius); }},
        {"triangle",
         [&](const Template* t) {
             // Four rows make 1 + 2 + 3 + 4 = 10 children, so the count passed here is rows, not
             // members.
             FormationController::TriangleFormation(t, parent.GetTransform(), 4, radius);
         },
         [&] { FormationController::UpdateTriangleFormation(parent.GetTransform(), 4, radius); }},
        {"spiral",
         [&](const Template* t) {
             FormationController::SpiralFormation(t, parent.GetTransform(), 12, radius, angle,
                                                  Dimensions::_3D);
         },
         [&] {
             FormationController::UpdateSpiralFormation(parent.GetTransform(), 12, radius, angle,
                                                        Dimensions::_3D);
         }},
        {"half circle",
         [&](const Template* t) {
             FormationController::HalfCircleFormation(t, parent.GetTransform(), 5, radius);
         },
         [&] { FormationController::UpdateHalfCircleFormation(parent.GetTransform(), 5, radius); }},
        {"sphere",
         [&](const Template* t) {
             // Five points on six meridians make 5 + 5 * 4 = 25 children, as the start point is
             // shared.
             FormationController::SphereFormation(t, parent.GetTransform(), 5, radius, 6);
         },
         [&] { FormationController::UpdateSphereFormation(parent.GetTransform(), 5, radius, 6); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.build(&member);
        const std::vector<Vector3> built = ChildPositions();
        // Puts every child far from the formation, so one that the update skips shows up in the
        // comparison.
        for (Transform* child : parent.GetTransform().Children())
            child->SetPosition({-50, -50, -50});
        c.update();
        ExpectPositions(ChildPositions(), built);
        ClearChildren();
    }
    EXPECT_FALSE(Logs().HasErrors());
}

TEST_F(FormationControllerTest, NonPositiveCountsPlaceNothing) {
    for (const int count : {0, -3}) {
        FormationController::SquareFormation(&member, parent.GetTransform(), count, {1, 1, 1});
        FormationController::CircleFormation(&member, parent.GetTransform(), count, {1, 1, 1});
        FormationController::TriangleFormation(&member, parent.GetTransform(), count, {1, 1, 1});
        FormationController::SpiralFormation(&member, parent.GetTransform(), count, {1, 1, 1}, {10, 10, 0},
                                             Dimensions::_2D);
        // This builder also returns a list, which has to be empty too.
        EXPECT_TRUE(FormationController::HalfCircleFormation(&member, parent.GetTransform(), count, {1, 1, 1})
                        .empty());
        FormationController::SphereFormation(&member, parent.GetTransform(), count, {1, 1, 1}, 4);
    }
    // Checked once after both rounds; nothing is cleared in between, so a member placed by any
    // call would still be here.
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
}

TEST_F(FormationControllerTest, ReplacingMoreMembersThanChildrenPlacesTheChildrenAndReportsTheRest) {
    Create("A", &parent.GetTransform());
    Create("B", &parent.GetTransform());
    FormationController::UpdateSquareFormation(parent.GetTransform(), 4, {1, 1, 1});
    // Four members make two columns, so the two children take the first row and the second row is
    // left out.
    ExpectPositions(ChildPositions(), {{0, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(parent.GetTransform().ChildCount(), 2);
    // The message appears once for the whole call, although two members are missing.
    EXPECT_EQ(Logs().Count("FormationController: 'Crowd' has only 2 children to re-place; the rest of the "
                           "formation is left out"),
              1);
}

} // namespace
} // namespace gatecrash::testing

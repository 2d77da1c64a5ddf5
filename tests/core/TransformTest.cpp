/*
 * Checks how local and world placement depend on each other through a chain of parents. Most tests
 * set simple positions, quarter turns and scales, then compare world values with results worked
 * out by hand, within a small tolerance. Others read a world value first and then change something
 * above it, so a stale value would show. Sibling order is covered at the end.
 */
#include "math/MathTestSupport.h"
#include "support/EngineFixture.h"

using namespace gatecrash::platform;

namespace {

class TransformTest : public gatecrash::testing::EngineFixture {};

TEST_F(TransformTest, QuarterTurnAboutYTurnsForwardIntoRight) {
    auto& t = Create().GetTransform();
    t.SetEulerAngles({0, 90, 0});
    EXPECT_TRUE(VectorNear(Vector3::Right(), t.Forward(), 1e-4f));
    EXPECT_TRUE(VectorNear(Vector3::Back(), t.Right(), 1e-4f));
}

TEST_F(TransformTest, ChildWorldPlacementFollowsParent) {
    auto& parent = Create("p").GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    auto& child = Create("c", &parent).GetTransform();
    child.SetLocalPosition({0, 0, 1});
    // The parent scales the local (0, 0, 1) to (0, 0, 2), turns it to (2, 0, 0) and moves it by 10
    // along x.
    EXPECT_TRUE(VectorNear({12, 0, 0}, child.Position(), 1e-4f));
    EXPECT_TRUE(VectorNear({0, 0, 1}, parent.InverseTransformPoint(child.Position()), 1e-4f));
    EXPECT_TRUE(VectorNear({2, 2, 2}, child.LossyScale(), 1e-4f));
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
    auto& parent = Create("p").GetTransform();
    parent.SetPosition({0, 5, 0});
    auto& kept = Create("kept").GetTransform();
    kept.SetPosition({1, 1, 1});
    kept.SetParent(&parent, true);
    EXPECT_TRUE(VectorNear({1, 1, 1}, kept.Position(), 1e-4f));
    // The world position stays, so the local one takes up the difference: 1 - 5 = -4 in y.
    EXPECT_TRUE(VectorNear({1, -4, 1}, kept.LocalPosition(), 1e-4f));

    auto& local = Create("local").GetTransform();
    local.SetPosition({1, 1, 1});
    local.SetParent(&parent, false);
    // Here the local (1, 1, 1) stays, and the parent's 5 is added to y.
    EXPECT_TRUE(VectorNear({1, 6, 1}, local.Position(), 1e-4f));
}

TEST_F(TransformTest, WorldValuesReadEarlierFollowEveryLaterChangeAbove) {
    auto& top = Create("top").GetTransform();
    auto& middle = Create("middle", &top).GetTransform();
    auto& leaf = Create("leaf", &middle).GetTransform();
    middle.SetLocalPosition({0, 0, 1});
    leaf.SetLocalPosition({1, 0, 0});
    // This early read matters: the changes to the top that follow must still reach the leaf, two
    // levels down.
    EXPECT_TRUE(VectorNear({1, 0, 1}, leaf.Position(), 1e-4f));
    top.SetEulerAngles({0, 90, 0});
    top.SetLocalScale({2, 2, 2});
    // (1, 0, 1) doubled is (2, 0, 2), and the quarter turn takes it to (2, 0, -2).
    EXPECT_TRUE(VectorNear({2, 0, -2}, leaf.Position(), 1e-4f));
    EXPECT_TRUE(VectorNear({2, 2, 2}, leaf.LossyScale(), 1e-4f));
    // The topmost parent stands leftmost, so a point goes through the leaf's own transform first.
    const Matrix4x4 expected =
        Matrix4x4::TRS(top.LocalPosition(), top.LocalRotation(), top.LocalScale()) *
        Matrix4x4::TRS(middle.LocalPosition(), middle.LocalRotation(), middle.LocalScale()) *
        Matrix4x4::TRS(leaf.LocalPosition(), leaf.LocalRotation(), leaf.LocalScale());
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected.m[i], leaf.LocalToWorldMatrix().m[i], 1e-5f) << i;

    auto& other = Create("other").GetTransform();
    other.SetPosition({0, 5, 0});
    middle.SetParent(&other, false);
    // The middle keeps its local (0, 0, 1) but loses the top's turn and scale, so the leaf is at
    // (1, 0, 1) plus the new parent's 5 in y.
    EXPECT_TRUE(VectorNear({1, 5, 1}, leaf.Position(), 1e-4f));
    EXPECT_TRUE(VectorNear({1, 5, 1}, leaf.LocalToWorldMatrix().MultiplyPoint3x4(Vector3::Zero()), 1e-4f));
    other.SetPosition({0, 0, 0});
    EXPECT_TRUE(VectorNear({1, 0, 1}, leaf.Position(), 1e-4f));
}

TEST_F(TransformTest, SetPositionAndRotationGivesExactlyWhatTheTwoSettersGive) {
    auto& parent = Create("p").GetTransform();
    // A turned and unevenly scaled parent makes the conversion from world to local values
    // non-trivial.
    parent.SetPosition({3, 1, -2});
    parent.SetEulerAngles({20, 30, 10});
    parent.SetLocalScale({2, 1, 0.5f});
    auto& both = Create("both", &parent).GetTransform();
    auto& apart = Create("apart", &parent).GetTransform();
    const Vector3 position(1.5f, -0.25f, 7);
    const Quaternion rotation = Quaternion::Euler({5, 80, -15});
    both.SetPositionAndRotation(position, rotation);
    apart.SetPosition(position);
    apart.SetRotation(rotation);
    EXPECT_EQ(both.LocalPosition(), apart.LocalPosition());
    const Quaternion& a = both.LocalRotation();
    const Quaternion& b = apart.LocalRotation();
    // Compared component by component without a tolerance, so even the negated quaternion, which
    // stands for the same rotation, would fail.
    EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w);
    EXPECT_EQ(both.Position(), apart.Position());
}

TEST_F(TransformTest, SiblingOrder) {
    auto& parent = Create("p").GetTransform();
    auto& a = Create("a", &parent).GetTransform();
    auto& b = Create("b", &parent).GetTransform();
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    b.SetAsFirstSibling();
    EXPECT_EQ(&parent.GetChild(0), &b);
    // Moving "b" to the front shifts "a" from 0 to 1.
    EXPECT_EQ(a.GetSiblingIndex(), 1);
}

} // namespace

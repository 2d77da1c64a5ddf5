#include "support/EngineFixture.h"

using namespace gatecrash::platform;

namespace {

class TransformTest : public gatecrash::testing::EngineFixture {};

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TransformTest, QuarterTurnAboutYTurnsForwardIntoRight) {
    auto& t = Create().GetTransform();
    t.SetEulerAngles({0, 90, 0});
    ExpectNear(t.Forward(), Vector3::Right());
    ExpectNear(t.Right(), Vector3::Back());
}

TEST_F(TransformTest, ChildWorldPlacementFollowsParent) {
    auto& parent = Create("p").GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    auto& child = Create("c", &parent).GetTransform();
    child.SetLocalPosition({0, 0, 1});
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 1});
    ExpectNear(child.LossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
    auto& parent = Create("p").GetTransform();
    parent.SetPosition({0, 5, 0});
    auto& kept = Create("kept").GetTransform();
    kept.SetPosition({1, 1, 1});
    kept.SetParent(&parent, true);
    ExpectNear(kept.Position(), {1, 1, 1});
    ExpectNear(kept.LocalPosition(), {1, -4, 1});

    auto& local = Create("local").GetTransform();
    local.SetPosition({1, 1, 1});
    local.SetParent(&parent, false);
    ExpectNear(local.Position(), {1, 6, 1});
}

TEST_F(TransformTest, SiblingOrder) {
    auto& parent = Create("p").GetTransform();
    auto& a = Create("a", &parent).GetTransform();
    auto& b = Create("b", &parent).GetTransform();
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    b.SetAsFirstSibling();
    EXPECT_EQ(&parent.GetChild(0), &b);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
}

} // namespace

/*
 * Checks two components that lay out clones of one crowd member: SpawnInFormation, mostly built
 * from scene text with the shape chosen by its fields, and SpiralAnimation, added in code. The
 * fixture writes the member's asset and installs the bundles, so a test can load a crowd and read
 * the child transforms back. Placed positions are compared exactly, swaying ones within a
 * tolerance.
 */
#include "player/SpawnInFormation.h"
#include "platform/assets/AssetBundles.h"
#include "player/SpiralAnimation.h"
#include "support/DataFixture.h"

#include <cmath>

namespace gatecrash::testing {
namespace {
using namespace platform;

const AssetReference MEMBER{"crowd", "Member"};

class CrowdSceneTest : public DataFixture {
protected:
    CrowdSceneTest() {
        WriteContent("bundles/crowd/Member.json", R"({ "objects": [ { "name": "Member" } ] })");
        InstallBundles();
    }

    // The extra text is pasted into the component's JSON object right after the template, so it
    // must be empty or begin with a comma. EXPECT is used because gtest's ASSERT macros need a
    // function that returns void.
    SpawnInFormation& Spawn(const std::string& extra) {
        const std::string text =
            R"({ "objects": [ { "name": "Crowd", "components": [ { "type": "SpawnInFormation",
            "template": { "bundle": "crowd", "asset": "Member" } )" +
            extra + " } ] } ] }";
        std::vector<SceneObject*> roots = LoadSceneText(text);
        EXPECT_EQ(roots.size(), 1u);
        return *roots.front()->GetComponent<SpawnInFormation>();
    }
};

TEST_F(CrowdSceneTest, SceneDataBuildsTheFormationOnCreation) {
    Transform& square = Spawn("").GetTransform();
    ASSERT_EQ(square.ChildCount(), 20);
    // Slots fill row by row: index 19 gives column 19 % 4 = 3 and row 19 / 4 = 4.
    EXPECT_EQ(square.GetChild(19).Position(), Vector3(3, 4, 0)) << "default count 20, radius 1, 4 columns";
    EXPECT_EQ(square.GetChild(0).GetSceneObject().GetName(), "Member(Clone)");

    Transform& sphere = Spawn(R"(, "formation": "Sphere")").GetTransform();
    EXPECT_EQ(sphere.ChildCount(), 20 + 19 * 19) << "count serves as points and as meridians";
}

TEST_F(CrowdSceneTest, SpiralTakesItsAnglesAndThirdAxisFromTheFields) {
    SpawnInFormation& spawn =
        Spawn(R"(, "formation": "Spiral", "count": 2, "radius": [1, 1, 2], "angle": [0, 0, 0],
        "dimensions": "XZ")");
    Transform& line = spawn.GetTransform();
    ASSERT_EQ(line.ChildCount(), 2);
    // With zero angles nothing is turned, so child i lies at (i + 1) times the radius.
    EXPECT_EQ(line.GetChild(0).Position(), Vector3(1, 1, 2));
    EXPECT_EQ(line.GetChild(1).Position(), Vector3(2, 2, 4));
}

TEST_F(CrowdSceneTest, UpdateRoutineReplacesTheChildrenEachFrameUntilUpdateIsOff) {
    SpawnInFormation& spawn = Spawn(R"(, "formation": "Triangle", "count": 2, "update": true)");
    // A triangle of count 2 has rows of 1 and 2, so index 2 is its last child.
    Transform& moved = spawn.GetTransform().GetChild(2);
    const Vector3 home = moved.Position();
    spawn.UpdateShape();
    // Moved after the UpdateShape call, so the return to home has to come from the next frame's
    // pass.
    moved.SetPosition({9, 9, 9});
    Step();
    EXPECT_EQ(moved.Position(), home);

    spawn.update = false;
    // One frame passes before the child is moved again, so that a pass already under way can end.
    Step();
    moved.SetPosition({9, 9, 9});
    Step(2);
    EXPECT_EQ(moved.Position(), Vector3(9, 9, 9));
    EXPECT_EQ(spawn.GetTransform().ChildCount(), 3) << "re-placing creates nothing";
}

TEST_F(CrowdSceneTest, UpdateShapeDoesNothingWhileUpdateIsOff) {
    SpawnInFormation& spawn = Spawn(R"(, "count": 4)");
    Transform& moved = spawn.GetTransform().GetChild(1);
    spawn.UpdateShape();
    moved.SetPosition({9, 9, 9});
    Step(2);
    EXPECT_EQ(moved.Position(), Vector3(9, 9, 9));
}

TEST_F(CrowdSceneTest, AMissingTemplateBuildsNothingAndSaysSo) {
    SceneObject& crowd = Create("Crowd");
    // The child stands away from the origin beforehand, which makes its move to the first slot at
    // (0, 0, 0) visible.
    Create("Existing", &crowd.GetTransform()).GetTransform().SetPosition({4, 4, 4});
    auto& spawn = crowd.AddComponent<SpawnInFormation>();
    EXPECT_EQ(crowd.GetTransform().GetChild(0).Position(), Vector3(0, 0, 0))
        << "no template: children re-placed";
    (void)spawn;

    // This repeats the template key that Spawn already wrote; the expected message names
    // crowd/Nobody, so the later key has to win.
    Transform& missing = Spawn(R"(, "template": { "bundle": "crowd", "asset": "Nobody" })").GetTransform();
    EXPECT_EQ(missing.ChildCount(), 0);
    EXPECT_TRUE(Logs().Contains(
        LogLevel::Error,
        "SpawnInFormation: the template 'crowd/Nobody' cannot be loaded; no formation is built"));
}

TEST_F(CrowdSceneTest, SpiralAnimationLinesUpClonesAndSwaysThemInATravellingWave) {
    SceneObject& line = Create("Line");
    line.GetTransform().SetPosition({1, 2, 3});
    auto& spiral = line.AddComponent<SpiralAnimation>();
    spiral.template_ = MEMBER;
    spiral.count = 3;
    Step();
    ASSERT_EQ(spiral.childs.size(), 3u);
    EXPECT_FLOAT_EQ(spiral.spiralWidthFactor, 1 / (0.15f * 3));
    for (int i = 0; i < 3; ++i) {
        const Transform& child = *spiral.childs[static_cast<std::size_t>(i)];
        EXPECT_EQ(child.Parent(), &line.GetTransform());
        EXPECT_FLOAT_EQ(child.Position().z, 3 + 1.5f * static_cast<float>(i));
    }

    Advance(1.0f);
    const auto t = static_cast<float>(Time::Elapsed());
    for (int i = 0; i < 3; ++i) {
        const Vector3 local = spiral.childs[static_cast<std::size_t>(i)]->LocalPosition();
        // The width factor for 3 clones is 1 / 0.45 = 2.22, so each clone runs 2.22 s ahead of the
        // one before it, a phase of 3.33 radians. Local coordinates leave out the line's own
        // offset of (1, 2, 3).
        EXPECT_NEAR(local.x, 3 * std::cos(1.5f * (t + spiral.spiralWidthFactor * static_cast<float>(i))),
                    1e-4f);
        EXPECT_NEAR(local.z, 1.5f * static_cast<float>(i), 1e-4f) << "only X sways";
    }
}

} // namespace
} // namespace gatecrash::testing

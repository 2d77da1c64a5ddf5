/*
 * Checks gates that come from content files instead of being built in code. One test loads the
 * shipped game scene and a road piece, and compares the gates' numbers, texts and materials with
 * the catalogue. The other writes a small template into a temporary folder and lets a group create
 * its own gate from it. In both, the asset bundles are installed first and the groups resolve
 * their gates during the following steps.
 */
#include "support/GatesFixture.h"

#include "platform/assets/AssetBundles.h"
#include "platform/data/SceneData.h"
#include "platform/physics/Collider.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>

using namespace gatecrash;
using namespace gatecrash::platform;

namespace {

class GateTemplatesTest : public gatecrash::testing::GatesFixture {};

// The game scene carries the gate catalogue; road pieces carry gate groups whose numbers the level data fixes.
TEST_F(GateTemplatesTest, ShippedGroupsTakeKindsFromTheGameSceneCatalogue) {
    AssetBundles& bundles = AssetBundles::Install(Engine(), GATECRASH_CONTENT_DIR);
    // The scene brings the manager with the gate catalogue. It is loaded before the road piece and
    // the step, so the groups find a manager when they start.
    ASSERT_TRUE(SceneData::LoadFile(std::filesystem::path(GATECRASH_CONTENT_DIR) / "scenes/Game.json", Scene()));
    SceneObject* road = bundles.Instantiate({"chunks", "Risk1A1"}, nullptr);
    ASSERT_NE(road, nullptr);
    Step();

    ASSERT_NE(GatesManager::inst(), nullptr);
    std::vector<GatesParent*> groups;
    // Only direct children of the road piece are searched, and their order decides which group is
    // the gain and which the loss.
    for (int i = 0; i < road->GetTransform().ChildCount(); ++i)
        if (auto* group = road->GetTransform().GetChild(i).GetSceneObject().GetComponent<GatesParent>())
            groups.push_back(group);
    ASSERT_EQ(groups.size(), 2u) << "a gain, then a loss";
    Gate& gain = GateOf(*groups[0], 0);
    Gate& loss = GateOf(*groups[1], 0);
    // The label may be either of two kinds because the kind is drawn, while the number is fixed by
    // the level data and must be exactly 4.
    EXPECT_TRUE(gain.lableText->text == "ADD" || gain.lableText->text == "MORE") << gain.lableText->text;
    EXPECT_EQ(gain.number, 4);
    EXPECT_EQ(gain.valueText->text, "+4");
    EXPECT_EQ(gain._gateRenderer->sharedMaterial, Manager().positiveMat);
    EXPECT_EQ(loss.number, -2);
    EXPECT_EQ(loss.valueText->text, "-2");
    EXPECT_EQ(loss._gateRenderer->sharedMaterial, Manager().negativeMat);
    EXPECT_FALSE(Logs().HasErrors());

    Touch(gain);
    EXPECT_TRUE(groups[0]->isChosen);
    EXPECT_FALSE(groups[1]->isChosen);
}

TEST_F(GateTemplatesTest, ARandomGateGroupGetsOneOfTheTemplatesAsAChild) {
    gatecrash::testing::TempFolder content;
    std::filesystem::create_directories(content / "bundles/gates");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before the bundles are installed. Its folder and name match the {"gates", "Plain"}
    // reference used later.
    std::ofstream(content / "bundles/gates/Plain.json")
        << R"({ "objects": [ { "name": "Plain", "components": [ { "type": "Gate" } ] } ] })";
    AssetBundles::Install(Engine(), content.Path());
    MakeManager([](GatesManager& m) { m.GatesClasses = {Class("A")}; });

    auto& group = Create("Group").AddComponent<GatesParent>();
    group.randomGate = true;
    Step(2);
    ASSERT_EQ(group.GetTransform().ChildCount(), 0) << "no templates: nothing to add";
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, "Index Out Of Range."));

    Manager().gates = {{"gates", "Plain"}};
    // A new group is needed because the first one has already made its attempt with an empty
    // template list.
    auto& second = Create("Second").AddComponent<GatesParent>();
    second.randomGate = true;
    Step(2);
    ASSERT_EQ(second.GetTransform().ChildCount(), 1);
    Gate& gate = GateOf(second, 0);
    EXPECT_EQ(gate.gp.Get(), &second);
    EXPECT_NE(gate.number, 0);
    // Two groups were started but the rank is 1: the one that found no template took no kind.
    EXPECT_EQ(Manager().currentRank, 1);
}

} // namespace

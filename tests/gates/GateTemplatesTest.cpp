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

// The game scene carries the gate catalogue; road pieces carry gate groups that draw from it.
TEST_F(GateTemplatesTest, ShippedGroupsTakeKindsFromTheGameSceneCatalogue) {
    AssetBundles& bundles = AssetBundles::Install(Engine(), GATECRASH_CONTENT_DIR);
    ASSERT_TRUE(SceneData::LoadFile(std::filesystem::path(GATECRASH_CONTENT_DIR) / "scenes/Game.json", Scene()));
    SceneObject* road = bundles.Instantiate({"chunks", "RoadA1"}, nullptr);
    ASSERT_NE(road, nullptr);
    Step();

    ASSERT_NE(GatesManager::inst(), nullptr);
    Transform* groupObject = road->GetTransform().Find("Gates");
    ASSERT_NE(groupObject, nullptr);
    auto& group = *groupObject->GetSceneObject().GetComponent<GatesParent>();
    Gate& left = GateOf(group, 0);
    Gate& right = GateOf(group, 1);
    EXPECT_TRUE(left.lableText->text == "ADD" || left.lableText->text == "MORE") << left.lableText->text;
    EXPECT_EQ(right.lableText->text, "BOOST");
    EXPECT_GT(left.number, 0);
    EXPECT_EQ(right.valueText->text, Gate::FormatNumber(right.number));
    EXPECT_EQ(right._gateRenderer->sharedMaterial, Manager().positiveMat);
    EXPECT_FALSE(Logs().HasErrors());

    Touch(right);
    EXPECT_TRUE(group.isChosen);
    EXPECT_FALSE(left.GetComponent<Collider>()->IsEnabled());
}

TEST_F(GateTemplatesTest, ARandomGateGroupGetsOneOfTheTemplatesAsAChild) {
    gatecrash::testing::TempFolder content;
    std::filesystem::create_directories(content / "bundles/gates");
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
    auto& second = Create("Second").AddComponent<GatesParent>();
    second.randomGate = true;
    Step(2);
    ASSERT_EQ(second.GetTransform().ChildCount(), 1);
    Gate& gate = GateOf(second, 0);
    EXPECT_EQ(gate.gp.Get(), &second);
    EXPECT_NE(gate.number, 0);
    EXPECT_EQ(Manager().currentRank, 1);
}

} // namespace

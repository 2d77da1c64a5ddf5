/*
 * Loads scene data from fixture files and inline JSON, then checks the objects, component fields,
 * references and events that result. Several tests also save the scene and load it again, or save
 * part of it, to see what the written form keeps. Most inline cases go through LoadKinds, which
 * wraps a few fields in a scene of one object. Problems are checked through the log, where
 * messages name the source and the JSON path of the field.
 */
#include "DataTestComponents.h"

#include "platform/data/JsonFile.h"
#include "platform/data/SceneData.h"
#include "support/DataFixture.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace gatecrash::testing {
namespace {
using namespace platform;
using nlohmann::json;

const std::filesystem::path FIXTURES = std::filesystem::path(GATECRASH_TEST_DATA_DIR) / "fixtures";

class SceneDataTest : public DataFixture {
protected:
    // Resets what the test components keep between scenes, so no test starts with what an earlier
    // one left behind.
    SceneDataTest() { ResetDataTestState(); }

    // A file that cannot be parsed gives an empty list, so a caller's check on the number of roots
    // catches it.
    std::vector<SceneObject*> LoadFixture(const std::string& name) {
        std::optional<Template> data = SceneData::ParseFile(FIXTURES / name);
        return data ? SceneData::Load(*data, Scene()) : std::vector<SceneObject*>();
    }

    // One object with a DataTestKinds whose fields are `fields` (a JSON object's members).
    DataTestKinds* LoadKinds(const std::string& fields) {
        // The comma is added only when there are fields, as JSON allows none before a closing
        // brace. For example, "speed": 3 gives { "type": "DataTestKinds", "speed": 3 }.
        auto roots = LoadSceneText(R"({ "objects": [ { "components": [ { "type": "DataTestKinds")" +
                                   (fields.empty() ? "" : ", " + fields) + " } ] } ] }");
        return roots.empty() ? nullptr : roots.front()->GetComponent<DataTestKinds>();
    }
};

// Run on the freshly loaded fixture and again after a save and reload, so it looks everything up
// by name and takes no pointers from the caller. It returns void because the ASSERT macros leave
// the function with a plain return; a failure in here does not stop the calling test.
void ExpectKindsFixture(Scene& scene) {
    SceneObject* holder = scene.Find("Holder");
    ASSERT_NE(holder, nullptr);
    SceneObject* child = scene.Find("Holder/Child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(holder->GetTag(), "Player");
    EXPECT_EQ(holder->GetLayer(), 3);
    EXPECT_EQ(holder->GetTransform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(holder->GetTransform().LocalEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(holder->GetTransform().LocalScale(), Vector3(2, 2, 2));

    auto* kinds = holder->GetComponent<DataTestKinds>();
    ASSERT_NE(kinds, nullptr);
    EXPECT_TRUE(kinds->flag);
    EXPECT_EQ(kinds->count, -4);
    EXPECT_EQ(kinds->speed, 0.25f);
    EXPECT_EQ(kinds->label, "hello");
    EXPECT_EQ(kinds->size, Vector2(1, 2));
    EXPECT_EQ(kinds->offset, Vector3(1, 2, 3));
    EXPECT_EQ(kinds->cell, Vector3Int(4, 5, 6));
    EXPECT_EQ(kinds->turn, Quaternion::Euler(0, 90, 0));
    // 128 / 255 is about 0.502, so comparing with an alpha of 0.5 would fail.
    EXPECT_EQ(kinds->tint, Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(kinds->fade.mode, GradientMode::Fixed);
    ASSERT_EQ(kinds->fade.ColorKeys().size(), 2u);
    EXPECT_EQ(kinds->fade.ColorKeys()[1].color, Color::Blue());
    EXPECT_EQ(kinds->fade.AlphaKeys().at(0).alpha, 0.5f);
    ASSERT_EQ(kinds->curve.Keys().size(), 2u);
    // JSON has no number for infinity, so the second run of this check also shows that saving
    // keeps it in some other form.
    EXPECT_TRUE(std::isinf(kinds->curve.Keys()[0].outTangent));
    EXPECT_EQ(kinds->curve.Evaluate(0.5f), 0.0f); // the infinite tangent makes a step
    EXPECT_EQ(kinds->chunk, (AssetReference{"road", "Chunk"}));
    EXPECT_EQ(kinds->mode, DataTestMode::Run);
    EXPECT_EQ(kinds->settings.speed, 9);
    ASSERT_EQ(kinds->settings.steps.size(), 1u);
    EXPECT_EQ(kinds->settings.steps[0].count, 2);
    EXPECT_EQ(kinds->settings.steps[0].mode, DataTestMode::Walk);
    ASSERT_EQ(kinds->steps.size(), 2u);
    EXPECT_EQ(kinds->steps[0].label, "x");
    EXPECT_EQ(kinds->steps[0].count, 1); // left out: the record's default
    EXPECT_EQ(kinds->steps[1].mode, DataTestMode::Walk);
    EXPECT_EQ(kinds->triple, (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(kinds->weights, (std::vector<float>{0.5f, 1.5f}));
    // Holder refers to its own child, so the reference can be resolved only once the child exists
    // as well.
    EXPECT_EQ(kinds->target.Get(), child);
    EXPECT_EQ(kinds->receiver.Get(), child->GetComponent<DataTestReceiver>());
    EXPECT_EQ(kinds->anchor.Get(), &holder->GetTransform());
}

TEST_F(SceneDataTest, EveryFieldKindLoadsAndSurvivesSaveAndReload) {
    ASSERT_EQ(LoadFixture("kinds.json").size(), 1u);
    ExpectKindsFixture(Scene());

    // Must come before Clear: the JSON is then the sole source for the reload.
    json saved = SceneData::SaveScene(Scene());
    Scene().Clear();
    ASSERT_EQ(LoadSceneText(saved.dump(), "saved.json").size(), 1u);
    ExpectKindsFixture(Scene());
    // Also covers the events, which ExpectKindsFixture does not look at: a listener lost in the
    // reload would make the second save differ.
    EXPECT_EQ(SceneData::SaveScene(Scene()), saved);
    EXPECT_FALSE(Logs().HasErrors());
}

TEST_F(SceneDataTest, SceneEventsCallTheirTargetsWithConstantOrEventArguments) {
    LoadFixture("kinds.json");
    auto* kinds = Scene().Find("Holder")->GetComponent<DataTestKinds>();
    SceneObject* child = Scene().Find("Holder/Child");
    auto* receiver = child->GetComponent<DataTestReceiver>();

    kinds->onValue.Invoke(3);
    kinds->onPress.Invoke();

    // One Invoke(3) gives both "Take 3", the event's own argument, and "Take 5", a constant set on
    // the listener. The comparison also fixes the order of the calls.
    EXPECT_EQ(receiver->calls,
              (std::vector<std::string>{"Take 3", "Take 5", "SetLabel constant", "Pick Holder", "Press"}));
    EXPECT_FALSE(child->ActiveSelf());
}

TEST_F(SceneDataTest, FieldsLeftOutKeepTheComponentsDefaults) {
    DataTestKinds* kinds = LoadKinds("");
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->count, 7);
    EXPECT_EQ(kinds->speed, 1.5f);
    EXPECT_EQ(kinds->label, "default");
    EXPECT_EQ(kinds->tint, Color::White());
    EXPECT_EQ(kinds->settings.speed, 2.0f);
    EXPECT_TRUE(kinds->steps.empty());
}

TEST_F(SceneDataTest, ValuesHaveTheirAlternativeForms) {
    struct Case {
        std::string fields;
        std::function<void(const DataTestKinds&)> check;
    };
    // Each case is a fragment for LoadKinds and a check on the result. Three colour numbers get an
    // alpha of 1, and values above 1 are not clamped. An enum may be given as a number, and 9 is
    // carried over as it is. A turn of four numbers is x, y, z, w: 0.7071068 is the sine and
    // cosine of 45 degrees, half the angle, hence 90 degrees about z.
    const std::vector<Case> cases = {
        {R"("tint": [0.5, 0.25, 1])", [](auto& k) { EXPECT_EQ(k.tint, Color(0.5f, 0.25f, 1, 1)); }},
        {R"("tint": "#00ff00")", [](auto& k) { EXPECT_EQ(k.tint, Color::Green()); }},
        {R"("tint": [2, 2, 2, 0.5])", [](auto& k) { EXPECT_EQ(k.tint, Color(2, 2, 2, 0.5f)); }},
        {R"("turn": [0, 0, 0.7071068, 0.7071068])",
         [](auto& k) { EXPECT_EQ(k.turn, Quaternion::Euler(0, 0, 90)); }},
        {R"("mode": 2)", [](auto& k) { EXPECT_EQ(k.mode, DataTestMode::Run); }},
        {R"("mode": 9)", [](auto& k) { EXPECT_EQ(static_cast<int>(k.mode), 9); }},
        {R"("speed": "-Infinity")", [](auto& k) { EXPECT_EQ(k.speed, -INFINITY); }},
        {R"("speed": 3)", [](auto& k) { EXPECT_EQ(k.speed, 3.0f); }},
        {R"("chunk": null)", [](auto& k) { EXPECT_TRUE(k.chunk.IsEmpty()); }},
        {R"("target": null)", [](auto& k) { EXPECT_TRUE(k.target.IsEmpty()); }},
        {R"("triple": [4])",
         [](auto& k) {
             // A list shorter than the array fills it from the front; the remaining places are
             // expected to be 0.
             EXPECT_EQ(k.triple, (std::array<int, 3>{4, 0, 0}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Removes the previous case's object, so its kinds pointer must not be used past this
        // point.
        Scene().Clear();
        DataTestKinds* kinds = LoadKinds(c.fields);
        ASSERT_NE(kinds, nullptr);
        c.check(*kinds);
    }
}

TEST_F(SceneDataTest, ObjectsAreCreatedInFileOrderBeforeAnyCreationHookRuns) {
    // A has a child, B is inactive and C's component is disabled. The expected log, A, A1, C,
    // shows a child coming before its parent's next sibling, and a disabled component still
    // getting its creation hook.
    auto roots = LoadSceneText(R"({ "objects": [
        { "name": "A", "components": [ { "type": "DataTestCounter" } ],
          "children": [ { "name": "A1", "components": [ { "type": "DataTestCounter" } ] } ] },
        { "name": "B", "active": false, "components": [ { "type": "DataTestCounter" } ] },
        { "name": "C", "components": [ { "type": "DataTestCounter", "enabled": false, "value": 4 } ] } ] })");
    ASSERT_EQ(roots.size(), 3u);
    // An inactive object's components are created when it is first activated.
    EXPECT_EQ(CreationLog(), (std::vector<std::string>{"A", "A1", "C"}));
    EXPECT_FALSE(roots[1]->ActiveSelf());
    auto* c = roots[2]->GetComponent<DataTestCounter>();
    EXPECT_FALSE(c->IsEnabled());
    EXPECT_EQ(c->value, 4);
    roots[1]->SetActive(true);
    EXPECT_EQ(CreationLog().back(), "B");
}

TEST_F(SceneDataTest, UnknownFieldsAreWarnedAboutAndIgnored) {
    // One misspelling sits on the component and one inside a nested record, to show that the path
    // and the suggestion work at both depths. Neither stops the load.
    DataTestKinds* kinds = LoadKinds(R"("sped": 3, "settings": { "speeed": 1 })");
    ASSERT_NE(kinds, nullptr);
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning,
                                "test.json: /objects/0/components/0/sped: unknown field, ignored (did you mean `speed`?)"));
    EXPECT_TRUE(Logs().Contains(
        LogLevel::Warning,
        "test.json: /objects/0/components/0/settings/speeed: unknown field, ignored (did you mean `speed`?)"));
    EXPECT_FALSE(Logs().HasErrors());
}

TEST_F(SceneDataTest, ReferencesToOtherComponentsOfTheSameTypeRoundTrip) {
    // componentIndex counts from 0 among components of the named type, so 1 means the second
    // receiver. Falling back to the first, which GetComponent would give, fails the test.
    auto roots = LoadSceneText(R"({ "objects": [
        { "id": "r", "name": "R", "components": [
            { "type": "DataTestReceiver" }, { "type": "DataTestReceiver" },
            { "type": "DataTestKinds", "receiver": { "ref": "r", "component": "DataTestReceiver", "componentIndex": 1 } } ] } ] })");
    ASSERT_EQ(roots.size(), 1u);
    auto receivers = roots[0]->GetComponents<DataTestReceiver>();
    EXPECT_EQ(roots[0]->GetComponent<DataTestKinds>()->receiver.Get(), receivers.at(1));

    json saved = SceneData::SaveScene(Scene());
    Scene().Clear();
    // Clear removed the objects behind the old roots and receivers, so roots is filled again and
    // the receivers are fetched anew.
    roots = LoadSceneText(saved.dump());
    EXPECT_EQ(roots.at(0)->GetComponent<DataTestKinds>()->receiver.Get(),
              roots[0]->GetComponents<DataTestReceiver>().at(1));
}

TEST_F(SceneDataTest, SavingASubtreeWritesOutsideReferencesAsNull) {
    auto roots = LoadSceneText(R"({ "objects": [
        { "id": "a", "name": "A", "components": [ { "type": "DataTestKinds", "target": { "ref": "b" } } ] },
        { "id": "b", "name": "B" } ] })");
    // Stops the test before the next line takes one element from roots.data(), which would read
    // past the end of an empty list.
    ASSERT_EQ(roots.size(), 2u);
    // Passes just the first root, A, so its target B lies outside what is saved.
    json saved = SceneData::SaveObjects({roots.data(), 1});
    EXPECT_TRUE(saved["objects"][0]["components"][0]["target"].is_null());
    EXPECT_EQ(saved["objects"].size(), 1u);
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning,
                                "A: references to objects outside the saved objects are written as null"));
}

} // namespace
} // namespace gatecrash::testing

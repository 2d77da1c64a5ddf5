/*
 * Checks that faulty scene data is refused as a whole, with one precise error and no objects left
 * behind. The cases come as fixture files, as component snippets spliced into a fixed scene, and
 * as complete scene texts. Each goes through the loader under its own log capture, then through
 * ExpectOneError for the message and ExpectNothingCreated for the scene. Messages hold the file
 * name, a slash-separated path with zero-based indices, and what was expected there.
 */
#include "DataTestComponents.h"

#include "platform/data/SceneData.h"
#include "platform/data/TemplateParser.h"
#include "support/DataFixture.h"

namespace gatecrash::testing {
namespace {
using namespace platform;

const std::filesystem::path BAD = std::filesystem::path(GATECRASH_TEST_DATA_DIR) / "fixtures" / "bad";

// A bad file gives exactly one error line, and it holds every fragment.
void ExpectOneError(const LogCapture& logs, const std::vector<std::string>& fragments) {
    // Other log levels are not counted, so a warning beside the error does not fail the case.
    std::vector<std::string> errors;
    for (const LogLine& line : logs.Lines())
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    // ASSERT leaves only this helper, not the calling test, but it keeps errors[0] below from
    // reading an empty list.
    ASSERT_EQ(errors.size(), 1u);
    for (const std::string& fragment : fragments)
        EXPECT_NE(errors[0].find(fragment), std::string::npos) << errors[0] << "\n  lacks: " << fragment;
}

// Fixture whose two checks together show that loading had no effect. The static creation log is
// cleared before each test, because entries from an earlier one would look like created objects.
class BadSceneDataTest : public DataFixture {
protected:
    BadSceneDataTest() { ResetDataTestState(); }

    void ExpectNothingCreated() {
        EXPECT_EQ(Scene().ObjectCount(), 0u);
        // Catches an object that was created and then removed again, which the object count would
        // miss. It works for components derived from DataTestLogged, as the others do not write to
        // this log.
        EXPECT_TRUE(CreationLog().empty());
    }
};

struct FileCase {
    std::string file;
    std::vector<std::string> fragments;
};

TEST_F(BadSceneDataTest, BadFilesNameFilePathAndExpectationAndCreateNothing) {
    // In the second case the path /objects/0/children/0/components/1/type means the second
    // component of the first child of the first object. The fragments stop short of the whole
    // message, so wording around them may change.
    const std::vector<FileCase> cases = {
        {"malformed.json", {"malformed.json: malformed JSON", "line 2"}},
        {"unknown_type.json",
         {"unknown_type.json: /objects/0/children/0/components/1/type:",
          "expected a registered component type, 'NoSuchComponent' is unknown"}},
        {"wrong_type.json",
         {"wrong_type.json: /objects/1/components/0/speed: expected a number, got a string"}},
        {"missing_ref.json",
         {"missing_ref.json: /objects/0/components/1/target/ref:",
          "expected the id of an object in this file, found no object 'nobody'"}},
        {"unknown_enum.json",
         {"unknown_enum.json: /objects/0/components/1/mode:",
          "expected one of \"Idle\", \"Walk\" or \"Run\" (or its number), got \"Sprint\""}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.file);
        LogCapture logs;
        // LoadFile reports failure by returning false, where the text loader used below answers an
        // empty list.
        EXPECT_FALSE(SceneData::LoadFile(BAD / c.file, Scene()));
        ExpectOneError(logs, c.fragments);
        ExpectNothingCreated();
    }
}

// One faulty component and the message it must cause. The snippet is inserted after a valid
// DataTestCounter, so it is always components/1 of objects/0. Fragments may leave out that prefix.
struct TextCase {
    std::string name;
    std::string components; // of object "a"; object "b" (no components) and a's child "c" exist too
    std::string fragment;
};

TEST_F(BadSceneDataTest, BadValuesAndReferencesAreRefused) {
    // In the first case the empty step {} is valid, so the error must point at steps/1. The value
    // 3000000000 is above 2147483647, the largest 32-bit int. References begin with an object's id
    // and go on by child name: "a/nope" looks for a child nope under the object with id a, and the
    // message shows that object's name, A.
    const std::vector<TextCase> cases = {
        {"nested wrong type",
         R"({ "type": "DataTestKinds", "settings": { "steps": [ {}, { "count": "two" } ] } })",
         "/objects/0/components/1/settings/steps/1/count: expected a whole number, got a string"},
        {"fraction for int", R"({ "type": "DataTestKinds", "count": 1.5 })",
         "/objects/0/components/1/count: expected a whole number, got a number with a fraction"},
        {"int out of range", R"({ "type": "DataTestKinds", "count": 3000000000 })",
         "/count: expected a whole number"},
        {"short vector", R"({ "type": "DataTestKinds", "offset": [1, 2] })",
         "/offset: expected [x, y, z], got a list"},
        {"bad colour", R"({ "type": "DataTestKinds", "tint": "#12345" })", "/tint: expected [r, g, b]"},
        {"record not object", R"({ "type": "DataTestKinds", "settings": 3 })",
         "/settings: expected an object"},
        {"list not array", R"({ "type": "DataTestKinds", "steps": {} })",
         "/steps: expected a list, got an object"},
        {"missing child", R"({ "type": "DataTestKinds", "target": { "ref": "a/nope" } })",
         "/target/ref: expected a child named 'nope' under 'A'"},
        {"no such component", R"({ "type": "DataTestKinds", "receiver": { "ref": "b" } })",
         "/receiver: expected an object with a DataTestReceiver, 'B' has none"},
        {"wrong named component",
         R"({ "type": "DataTestKinds", "receiver": { "ref": "a", "component": "DataTestKinds" } })",
         "/receiver/component: expected a DataTestReceiver, 'DataTestKinds' is not one"},
        {"ref not object", R"({ "type": "DataTestKinds", "target": "b" })", "/target: expected a reference"},
        {"unknown method",
         R"({ "type": "DataTestKinds", "onPress": [ { "target": { "ref": "a/c" }, "method": "Fly" } ] })",
         "/onPress/0/target: expected an object with a component that has the method 'Fly', 'c' has none"},
        {"wrong argument",
         R"({ "type": "DataTestKinds", "onValue": [ { "target": { "ref": "a/c" }, "method": "Take", "argument": "five" } ] })",
         "/onValue/0/argument: expected a whole number or \"$event\", got a string"},
        {"missing argument",
         R"({ "type": "DataTestKinds", "onValue": [ { "target": { "ref": "a/c" }, "method": "Take" } ] })",
         "/onValue/0/argument: expected a whole number or \"$event\""},
        {"argument for none",
         R"({ "type": "DataTestKinds", "onPress": [ { "target": { "ref": "a/c" }, "method": "Press", "argument": 1 } ] })",
         "/onPress/0/argument: expected no argument (the method takes none)"},
        {"type missing", R"({ "enabled": true })",
         "/objects/0/components/1/type: expected the component's type name"},
        {"enabled not bool", R"({ "type": "DataTestCounter", "enabled": 1 })",
         "/objects/0/components/1/enabled: expected true or false"},
        {"transform is not a component type", R"({ "type": "Transform" })", "'Transform' is unknown"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture logs;
        // The DataTestCounter in front is valid and would log "A" when created, so it shows
        // whether loading began to create things before reaching the fault. Child c carries a
        // DataTestReceiver, which lets "a/c" resolve in the event cases and leaves the method or
        // its argument as the fault.
        auto roots = LoadSceneText(
            R"({ "objects": [ { "id": "a", "name": "A", "components": [ { "type": "DataTestCounter" }, )" +
            c.components +
            R"( ], "children": [ { "name": "c", "components": [ { "type": "DataTestReceiver" } ] } ] },
                                       { "id": "b", "name": "B" } ] })");
        EXPECT_TRUE(roots.empty());
        // The two fragments are searched separately, so the object path may stand between them.
        ExpectOneError(logs, {"test.json: ", c.fragment});
        ExpectNothingCreated();
    }
}

TEST_F(BadSceneDataTest, BadObjectStructureIsRefused) {
    // A repeated id is reported at its second use, /objects/1/id. An id may not contain '/'
    // because references use that character to separate the id from child names.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"([])", "test.json: /: expected an object { \"objects\": [...] }"},
        {R"({ "object": [] })", "test.json: /objects: expected the list of objects"},
        {R"({ "objects": [ 3 ] })", "test.json: /objects/0: expected an object, got a whole number"},
        {R"({ "objects": [ { "id": "x" }, { "id": "x" } ] })",
         "/objects/1/id: expected a unique id, 'x' is used twice"},
        {R"({ "objects": [ { "id": "x/y" } ] })", "/objects/0/id: expected an id without '/'"},
        {R"({ "objects": [ { "name": 5 } ] })", "/objects/0/name: expected a string, got a whole number"},
        {R"({ "objects": [ { "transform": { "position": [0, "1", 0] } } ] })",
         "/objects/0/transform/position: expected [x, y, z]"},
        {R"({ "objects": [ { "children": {} } ] })", "/objects/0/children: expected a list of objects"},
        {R"({ "objects": [ { "components": [ 1 ] } ] })", "/objects/0/components/0: expected a component"},
    };
    for (const auto& [text, fragment] : cases) {
        SCOPED_TRACE(text);
        // Hides the errors of earlier cases, so that "exactly one" holds for each text by itself.
        LogCapture logs;
        EXPECT_TRUE(LoadSceneText(text).empty());
        ExpectOneError(logs, {fragment});
        ExpectNothingCreated();
    }
}

TEST_F(BadSceneDataTest, DeepNestingIsRefusedInsteadOfExhaustingTheStack) {
    std::string text = R"({ "objects": [ )";
    // The loop runs MAX_DEPTH + 1 times. With the limit of 100 that the message states, this nests
    // 101 lists of children, one more than allowed.
    for (int i = 0; i <= TemplateParser::MAX_DEPTH; ++i)
        text += R"({ "children": [ )";
    // Closes as many levels as were opened. The JSON stays well formed, so depth is its one fault
    // and a syntax error cannot take its place.
    for (int i = 0; i <= TemplateParser::MAX_DEPTH; ++i)
        text += " ] }";
    text += " ] }";
    EXPECT_TRUE(LoadSceneText(text).empty());
    // Uses the fixture's own capture, as this test has a single case.
    ExpectOneError(Logs(), {"expected at most 100 levels of children"});
    ExpectNothingCreated();
}

} // namespace
} // namespace gatecrash::testing

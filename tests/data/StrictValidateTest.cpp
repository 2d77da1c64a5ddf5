/*
 * Runs the `validate` command on small content folders written for the purpose and compares its
 * printed lines and exit code. A test passes the JSON of some scene objects to the fixture, which
 * wraps them into a scene, adds the other files a content folder needs and returns the command's
 * output. A problem line gives the file relative to the content folder, the JSON path and the
 * fault, often with the nearest known name. A last line counts the problems, and content without
 * faults prints just "ok".
 */
#include "support/RoadAppFixture.h"

#include <fstream>

namespace gatecrash::testing {
namespace {

class StrictValidateTest : public RoadAppFixture {
protected:
    // A content folder holding one scene, `Level`, of these objects (and tags.json when `tags` is given).
    Output ValidateScene(const std::string& objects, const std::string& tags = "") {
        // Repeated calls within a test reuse this folder: the files are overwritten, but a
        // `tags.json` from an earlier call stays when `tags` is empty. The streams are
        // temporaries, closed at the end of their statements, so everything is on disk before the
        // command starts. `objects` is pasted between the brackets of the list as it is, so it may
        // hold several objects separated by commas, or broken JSON.
        const auto content = folder / "content";
        std::filesystem::create_directories(content / "scenes");
        std::filesystem::create_directories(content / "bundles/ui");
        std::ofstream(content / "build.json") << R"({ "scenes": ["Level"] })";
        std::ofstream(content / "scenes/Level.json")
            << R"({ "$schema": "../../docs/content.schema.json", "objects": [ )" << objects << " ] }";
        // The one template that exists. The missing template case refers to it correctly in its
        // first pool and misspells it in the second, which is also where the suggested name comes
        // from.
        std::ofstream(content / "bundles/ui/Marker.json") << R"({ "objects": [ { "name": "Marker" } ] })";
        if (!tags.empty()) std::ofstream(content / "tags.json") << tags;
        return Gatecrash("validate " + Quoted(content));
    }
};

TEST_F(StrictValidateTest, EachFaultIsAProblemWithFileJsonPathAndNearestName) {
    // This and `ranks` are members of a component without the surrounding braces, so that a case
    // can append its own `orders` before closing the object.
    const std::string stop = R"("type": "ChunkManager", "initializeWay": "Stop")";
    // `Plus` serves gates from rank 0 and `Minus` from rank 2. The position in `classesOrder` is
    // the rank, so "Plus, Plus, Minus" is valid with `Minus` at 2, while "Plus, Minus" puts it at
    // 1, below its lowest `minRank`.
    const std::string ranks =
        R"("type": "GatesManager", "random": false,
           "GatesClasses": [ { "className": "Plus", "Gates": [ { "minRank": 0 } ] },
                             { "className": "Minus", "Gates": [ { "minRank": 2 }, { "minRank": 3 } ] } ])";
    // A case holds one fault, often beside a valid neighbour that must stay unreported: the
    // `targetTag` of "NULL", the first pool's template, the first gate order. The indices in the
    // expected path then show that the right element was blamed.
    const struct {
        const char* what;
        std::string objects;
        std::string problem;
    } cases[] = {
        {"unknown field",
         R"({ "name": "Block", "components": [ { "type": "BoxCollider", "isTriger": true } ] })",
         "scenes/Level.json: /objects/0/components/0/isTriger: unknown field, ignored (did you mean "
         "`isTrigger`?)"},
        {"unknown field of a record in a list", R"({ "components": [ { )" + stop + R"(,
           "orders": [ { "ordr": [ { "chunkType": "Mobs" } ] } ] } ] })",
         "scenes/Level.json: /objects/0/components/0/orders/0/ordr: unknown field, ignored (did you mean "
         "`order`?)"},
        {"unknown tag", R"({ "name": "Saw", "children": [ { "name": "Blade", "tag": "DeathColider" } ] })",
         "scenes/Level.json: /objects/0/children/0/tag: unknown tag 'DeathColider', not in tags.json (did "
         "you "
         "mean `DeathCollider`?)"},
        {"unknown tag in a tag field",
         R"({ "components": [ { "type": "CollideAction", "targetTag": "NULL" }, { "type": "Player", "killTag": "DeathColider" } ] })",
         "scenes/Level.json: /objects/0/components/1/killTag: unknown tag 'DeathColider', not in tags.json "
         "(did you "
         "mean `DeathCollider`?)"},
        {"unknown object member", R"({ "name": "Saw", "tga": "Player" })",
         "scenes/Level.json: /objects/0/tga: unknown member, ignored (did you mean `tag`?)"},
        {"unknown enum name", R"({ "components": [ { "type": "ChunkManager", "initializeWay": "Stpo" } ] })",
         "scenes/Level.json: /objects/0/components/0/initializeWay: expected one of \"Sequence\", "
         "\"Custom\", "
         "\"AddChunks\" or \"Stop\" (or its number), got \"Stpo\" (did you mean `Stop`?)"},
        {"wrong type", R"({ "components": [ { "type": "BoxCollider", "isTrigger": "yes" } ] })",
         "scenes/Level.json: /objects/0/components/0/isTrigger: expected true or false, got a string"},
        {"missing template",
         R"({ "components": [ { "type": "ObjectPooler", "pools": [ { "tag": "Fx",
              "template": { "bundle": "ui", "asset": "Marker" } }, { "tag": "Coins",
              "template": { "bundle": "ui", "asset": "Makrer" } } ] } ] })",
         "scenes/Level.json: /objects/0/components/0/pools/1/template: missing template "
         "bundles/ui/Makrer.json (did "
         "you mean `Marker`?)"},
        {"unreachable gate rank",
         R"({ "components": [ { )" + ranks + R"(, "orders": [ { "classesOrder": ["Plus", "Plus", "Minus"] },
              { "classesOrder": ["Plus", "Minus"] } ] } ] })",
         "scenes/Level.json: /objects/0/components/0/orders/1/classesOrder/1: gate rank 1 is unreachable for "
         "class 'Minus': its lowest minRank is 2"},
        {"unknown gate class in an order",
         R"({ "components": [ { )" + ranks + R"(, "orders": [ { "classesOrder": ["Plus", "Mins"] } ] } ] })",
         "scenes/Level.json: /objects/0/components/0/orders/0/classesOrder/1: unknown gate class 'Mins' (did "
         "you "
         "mean `Minus`?)"},
        {"no gate class for the first gate",
         R"({ "components": [ { "type": "GatesManager",
              "GatesClasses": [ { "className": "Late", "Gates": [ { "minRank": 1 } ] } ] } ] })",
         "scenes/Level.json: /objects/0/components/0/GatesClasses: no gate class serves rank 0 (the first "
         "gate): "
         "the lowest minRank is 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Output output = ValidateScene(c.objects);
        EXPECT_EQ(output.exitCode, 1);
        // Comparing the whole output, not just searching it, also fails when a fault is reported
        // twice or brings a second problem with it.
        EXPECT_EQ(output.lines, (std::vector<std::string>{c.problem, "1 problem"})) << output.err;
    }
}

TEST_F(StrictValidateTest, TagsListedInTheTagsFileAndTheCodesOwnTagsAreKnown) {
    // Only "Saw" depends on `tags.json`. "Player" and "EnemyObs" are accepted in both runs, even
    // in the second, where the tags file is unusable.
    const std::string objects = R"({ "name": "Saw", "tag": "Saw" }, { "name": "Hero", "tag": "Player" },
                                   { "name": "Rock", "tag": "EnemyObs" })";
    EXPECT_EQ(ValidateScene(objects, R"({ "tags": ["Saw"] })").lines, std::vector<std::string>{"ok"});
    // A string in place of the list is a problem of its own and supplies no tags, so the scene's
    // "Saw" becomes unknown as well: two problems, the tags file first. No known name is close
    // enough to "Saw" for a suggestion.
    EXPECT_EQ(ValidateScene(objects, R"({ "tags": "Saw" })").lines,
              (std::vector<std::string>{
                  "tags.json: /tags: expected the list of tag names a scene may use",
                  "scenes/Level.json: /objects/0/tag: unknown tag 'Saw', not in tags.json", "2 problems"}));
}

TEST_F(StrictValidateTest, ShippedContentValidatesAndMessagesNameFilesRelativeToTheContentFolder) {
    EXPECT_EQ(Gatecrash("validate " + Quoted(GATECRASH_CONTENT_DIR)).lines, std::vector<std::string>{"ok"});
    // The object breaks off after the colon, so the scene file as a whole cannot be parsed.
    const Output output = ValidateScene("{ \"name\": ");
    // Stops the test here if lines are missing, since the next check indexes into them. Only the
    // start of the message is compared, because the rest is the parser's own description.
    ASSERT_EQ(output.lines.size(), 2u);
    EXPECT_TRUE(output.lines[0].starts_with("scenes/Level.json: malformed JSON: ")) << output.lines[0];
}

} // namespace
} // namespace gatecrash::testing

/*
 * Copies the shipped content, breaks a few values in the copied Game scene, adds one resource
 * file, and runs the `validate` command over the result. The edits go through references into one
 * parsed document, which has to be written back before the command starts. The test passes when
 * the exit code is 1 and each expected problem ends some output line.
 */
#include "support/RoadAppFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using nlohmann::json;

class ValidateCampaignTest : public gatecrash::testing::RoadAppFixture {
protected:
    // Searches the top-level objects only and returns a reference into `scene`, so an assignment
    // through it changes the document itself. An unknown id throws, which fails the test.
    json& Object(json& scene, const std::string& id) {
        for (json& object : scene["objects"])
            if (object.value("id", "") == id) return object;
        throw std::runtime_error("no object " + id);
    }
};

// Campaign data that cannot be played is named with its file and the JSON path of the value at fault.
TEST_F(ValidateCampaignTest, UnplayableCampaignDataIsReportedWithItsJsonPath) {
    const auto content = folder / "content";
    std::filesystem::copy(GATECRASH_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    const auto gameFile = content / "scenes/Game.json";
    json game = json::parse(std::ifstream(gameFile));
    json& gates = Object(game, "gates")["components"][0];
    gates["orders"][0]["classesOrder"] = {"Risk", "Nope"};
    json& styles = Object(game, "style")["components"][0]["styles"];
    styles[0].erase("path");
    // The water style is left untouched: losing the MainCamera tag here is what makes `styles/2`
    // faulty.
    Object(game, "rig")["children"][0]["tag"] = "Untagged";
    Object(game, "road")["components"][0]["orders"][1]["order"][0]["chunkType"] = "Mobs2";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // command reads it.
    std::ofstream(gameFile) << game.dump();
    std::ofstream(content / "bundles/finish/RankPlates.json")
        << R"({ "objects": [ { "name": "RankPlates", "components": [ { "type": "RankPlatform" } ] } ] })";

    const Output broken = Gatecrash("validate " + Quoted(content));
    EXPECT_EQ(broken.exitCode, 1);
    const std::vector<std::string> expected = {
        "/components/0/orders/0/classesOrder/0: gate rank 0 is unreachable for class 'Risk': its lowest "
        "minRank is 1",
        "/components/0/styles/0/path: a runner-train style needs a path: an object with a SplineComputer and "
        "a "
        "SplineJoin",
        "/components/0/styles/2: a water style needs a main camera (a Camera tagged MainCamera) to aim its "
        "taps",
        "/components/0/orders/1/order/0: chunk kind 'Mobs2' starts a level but no LevelStyle style plays it",
        "/components/0/plates: the rank plate row 'finish/RankPlates' needs a RankPlatform root with "
        "RankPlate "
        "children"};
    for (const std::string& problem : expected) {
        // Only the start and the end of a line are compared, which leaves the object's index free
        // to change when the scene is reordered.
        const bool reported =
            std::any_of(broken.lines.begin(), broken.lines.end(), [&](const std::string& line) {
                return line.starts_with("scenes/Game.json: /objects/") && line.ends_with(problem);
            });
        EXPECT_TRUE(reported) << problem;
    }
}

} // namespace

/*
 * Runs the executable on content folders that are broken on purpose and checks what it prints and
 * how it exits. The fixture copies the shipped content into its temporary folder, helpers spoil
 * files in that copy, and then either `validate` or a headless play reads it. Validation has to
 * list the problems and exit with 1, while play has to reach its last frame with exit code 0 and a
 * clear error on stderr.
 */
#include "support/RoadAppFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Content spoilt the ways a careless designer or an attacker would: `gatecrash` must report it or play on,
// never crash, hang or read outside the content folder.
class BadContentTest : public gatecrash::testing::RoadAppFixture {
public:
    // The members are public because the lambdas in the test body reach them through a
    // BadContentTest&, which protected access from a derived test class would not allow. `content`
    // is initialised before this body runs, so the copy has its target path.
    BadContentTest() { fs::copy(GATECRASH_CONTENT_DIR, content, fs::copy_options::recursive); }

    void Edit(const std::string& file, const std::function<void(json&)>& change) {
        // The reading stream is a temporary that closes with this statement, so the file is parsed
        // whole before the output stream truncates the same path. A second Edit of a file builds
        // on the first.
        json document = json::parse(std::ifstream(content / file));
        change(document);
        std::ofstream(content / file) << document;
    }
    // The start piece's ground scaled by 1e15.
    void HugeSurface() {
        Edit("bundles/chunks/Start.json", [](json& start) {
            // The same place as /objects/0/children/0/children/0/children/0 in the expected
            // message. The z printed there is 1.2e+16, not 1e+15, because the check uses the world
            // scale.
            json& surface = start["objects"][0]["children"][0]["children"][0]["children"][0];
            surface["transform"]["scale"] = {1e15, 1e15, 1e15};
        });
    }
    // The start piece holds a road builder whose start piece is the start piece.
    void SelfBuildingStart() {
        Edit("bundles/chunks/Start.json", [](json& start) {
            // Replaces the root's whole component list but leaves its children, so it can follow
            // HugeSurface on the same file.
            start["objects"][0]["components"] = {
                {{"type", "ChunkManager"}, {"startChunk", {{"bundle", "chunks"}, {"asset", "Start"}}}}};
        });
    }
    Output Run() {
        return Gatecrash("--headless --frames 120 --data " + Quoted(data) + " --content " + Quoted(content));
    }

    fs::path content = folder / "content";
};

TEST_F(BadContentTest, ValidateReportsBoundsCyclesAndLinksWithoutAborting) {
    HugeSurface();
    SelfBuildingStart();
    // The relative target resolves inside bundles, so the link points at itself.
    fs::create_symlink("loop", content / "bundles/loop");
    std::ofstream(folder / "secret.json") << R"({ "objects": [ { "name": "Secret" } ] })";
    fs::create_symlink(folder / "secret.json", content / "bundles/chunks/Secret.json");

    const Output output = Gatecrash("validate " + Quoted(content));
    EXPECT_EQ(output.exitCode, 1);
    const std::vector<std::string> expected = {
        "bundles/chunks/Secret.json: is a symlink to " + (folder / "secret.json").string() +
            ", outside the content folder",
        "bundles/loop: is a symlink loop",
        "bundles/chunks/Start.json: /objects/0/children/0/children/0/children/0/transform/scale: "
        "BoxCollider: world "
        "scale (1e+15, 1e+15, 1.2e+16) is beyond 10000",
        "bundles/chunks/Start.json: instantiates itself through chunks/Start -> chunks/Start; the game "
        "refuses the "
        "repeated instantiation",
        "4 problems"};
    EXPECT_EQ(output.lines, expected) << output.err;
}

TEST_F(BadContentTest, PlayGoesOnWithAClearErrorLine) {
    const struct {
        const char* name;
        std::function<void(BadContentTest&)> spoil;
        std::string error;
    } cases[] = {
        {"huge surface", [](BadContentTest& t) { t.HugeSurface(); },
         "error: BoxCollider on 'Surface': world scale (1e+15, 1e+15, 1.2e+16) is not finite or beyond 10000; "
         "using 1"},
        {"self-building start", [](BadContentTest& t) { t.SelfBuildingStart(); },
         "Start.json' instantiates itself through its own creation; an empty inactive object stands in"},
        {"endless pool",
         [](BadContentTest& t) {
             t.Edit("scenes/Game.json", [](json& game) {
                 for (json& object : game["objects"])
                     if (object["name"] == "ObjectPooler")
                         object["components"][0]["pools"][0]["size"] = 2147483647;
             });
         },
         "error: Pool with tag 'CurrencyUIEffect' has size 2147483647; only 10000 objects are made."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one content folder, so a fresh copy keeps one case's damage out of the
        // next.
        fs::remove_all(content);
        fs::copy(GATECRASH_CONTENT_DIR, content, fs::copy_options::recursive);
        c.spoil(*this);
        const Output output = Run();
        EXPECT_EQ(output.exitCode, 0) << output.err;
        ASSERT_FALSE(output.lines.empty());
        EXPECT_EQ(output.lines.back().rfind("frame 120 run-end", 0), 0u) << output.lines.back();
        EXPECT_NE(output.err.find(c.error), std::string::npos) << output.err;
    }
}

} // namespace

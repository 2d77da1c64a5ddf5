/*
 * Checks that the road layout follows the player's results, and that `validate` judges content
 * files. The first test plays six short games in a row and compares the road line printed by each,
 * so it depends on progress kept between plays. The second validates the shipped content and then
 * a copy with two files broken.
 */
#include "support/RoadAppFixture.h"

#include <fstream>

namespace {

constexpr const char* LOSE = "0.5 tap 640 360\n1.0 key E\n";
constexpr const char* WIN = "0.5 tap 640 360\n1.0 key W\n";

class RoadFingerprintTest : public gatecrash::testing::RoadAppFixture {};

TEST_F(RoadFingerprintTest, LossesReplayTheRoadUntilTheyCommitAndAWinMovesOn) {
    // A run's road is laid before its own result counts, so a result shows in the next row. The
    // third loss moves the order from 0 to 1 for run 4, the win of run 5 is still played on order
    // 1, and run 6 gets order 2.
    const struct {
        const char* script;
        bool sameRoadAsFirst;
        std::string levelAtEnd;
    } runs[] = {{LOSE, true, "level=1"},  {LOSE, true, "level=1"}, {LOSE, true, "level=1"},
                {LOSE, false, "level=1"}, {WIN, false, "level=2"}, {LOSE, false, "level=2"}};
    std::vector<std::string> roads;
    for (const auto& run : runs) {
        const Output output = Play(run.script);
        ASSERT_EQ(output.exitCode, 0) << output.err;
        roads.push_back(output.Event("road"));
        ASSERT_TRUE(roads.back().starts_with("order=")) << "run " << roads.size();
        EXPECT_EQ(roads.back() == roads.front(), run.sameRoadAsFirst)
            << "run " << roads.size() << ": " << roads.back();
        EXPECT_TRUE(output.Event("run-end").starts_with(run.levelAtEnd)) << output.Event("run-end");
    }
    EXPECT_TRUE(roads[0].starts_with("order=0 pieces=Start@0,0,0;")) << roads[0];
    EXPECT_TRUE(roads[3].starts_with("order=1 ")) << "three losses in a row move the order on";
    EXPECT_TRUE(roads[4].starts_with("order=1 ")) << "a plain loss after them commits nothing";
    EXPECT_TRUE(roads[5].starts_with("order=2 ")) << "the win moved it on";
    EXPECT_NE(roads[5].find(";End@"), std::string::npos);
}

TEST_F(RoadFingerprintTest, ValidateAcceptsTheShippedContentAndNamesEachProblemsFile) {
    const Output shipped = Gatecrash("validate " + Quoted(GATECRASH_CONTENT_DIR));
    EXPECT_EQ(shipped.exitCode, 0);
    EXPECT_EQ(shipped.lines, (std::vector<std::string>{"ok"})) << shipped.err;

    const auto content = folder / "content";
    std::filesystem::copy(GATECRASH_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    std::filesystem::remove(content / "bundles/chunks/ObsA1.json");
    std::ofstream(content / "bundles/chunks/RoadB1.json")
        << R"({ "objects": [ { "name": "RoadB1", "components": [ { "type": "Chunk" } ] } ] })";
    // Two broken files give three problems: the missing one is reported under the scene that
    // refers to it, and RoadB1 has neither a child nor a kind.
    const Output broken = Gatecrash("validate " + Quoted(content));
    EXPECT_EQ(broken.exitCode, 1);
    const std::vector<std::string> expected = {
        "scenes/Game.json: refers to bundles/chunks/ObsA1.json, which does not exist",
        "bundles/chunks/RoadB1.json: the root has no first child holding the road pieces",
        "bundles/chunks/RoadB1.json: its Chunk names kind '' but it is listed under 'Road'", "3 problems"};
    EXPECT_EQ(broken.lines, expected);
}

} // namespace

#include "support/RoadAppFixture.h"

#include <cstdlib>
#include <filesystem>

namespace {

const std::filesystem::path SCRIPTS = std::filesystem::path(GATECRASH_TESTS_DIR) / "app" / "scripts";

class PlayerRunTest : public gatecrash::testing::RoadAppFixture {
protected:
    // Long enough for the run down the road, the boost run and the finish, with room for a longer road.
    Output Run(const std::string& script, const std::string& options = "") {
        return Gatecrash("--headless --frames 3000 --seed 7 --data " + Quoted(data) + " --content " +
                         Quoted(GATECRASH_CONTENT_DIR) + " --input " + Quoted(SCRIPTS / script) + " " +
                         options);
    }

    // "<event> <details>" of every printed line whose event is one of `events`, in order.
    static std::vector<std::string> Lines(const Output& output, const std::vector<std::string>& events) {
        std::vector<std::string> found;
        for (const std::string& line : output.lines) {
            const std::string rest = line.substr(std::min(line.size(), line.find(' ', 6) + 1));
            for (const std::string& event : events)
                if (rest.starts_with(event + " ")) found.push_back(rest);
        }
        return found;
    }

    // Every x= printed for the player lies inside the band.
    static void ExpectInBand(const Output& output) {
        for (const std::string& line : Lines(output, {"player-move", "player-trigger", "player-death"})) {
            const float x = std::strtof(line.c_str() + line.find("x=") + 2, nullptr);
            EXPECT_LE(std::abs(x), 3.0f + 1e-3f) << line;
        }
    }
};

TEST_F(PlayerRunTest, TheSteeredBodyRunsInsideTheBandThroughTheBoostRunToAWin) {
    const Output output = Run("solo_planner.txt");
    ASSERT_EQ(output.exitCode, 0) << output.err;
    EXPECT_EQ(Lines(output, {"state"}),
              (std::vector<std::string>{"state Idle", "state CorePlay", "state BoostPlay", "state Win"}));
    // It reaches the end piece, and the finish centred by the boost run.
    std::vector<std::string> ends;
    for (const std::string& trigger : Lines(output, {"player-trigger"}))
        if (trigger.starts_with("player-trigger tag=End")) ends.push_back(trigger);
    ASSERT_EQ(ends.size(), 2u) << ::testing::PrintToString(output.lines);
    EXPECT_TRUE(ends[0].starts_with("player-trigger tag=EndChunk ")) << ends[0];
    EXPECT_TRUE(ends[1].starts_with("player-trigger tag=EndCollider x=0.00 ")) << ends[1];
    ExpectInBand(output);
    EXPECT_EQ(output.Event("game-finish"), "completed=true");
    EXPECT_EQ(output.Event("player-death"), "");
    EXPECT_TRUE(output.Event("run-end").starts_with("level=2 playTimesCount=1 loseTimesCount=0 "))
        << output.Event("run-end");
}

TEST_F(PlayerRunTest, SteeringIntoTheObstacleLosesTheLevel) {
    // Level 2 has obstacles at the left edge of the band.
    const Output output = Run("steer_into_obstacle.txt", "--level 2");
    ASSERT_EQ(output.exitCode, 0) << output.err;
    EXPECT_EQ(Lines(output, {"state"}),
              (std::vector<std::string>{"state Idle", "state CorePlay", "state Lose"}));
    EXPECT_TRUE(output.Event("player-trigger").starts_with("tag=DeathCollider x=-3.00 "))
        << output.Event("player-trigger");
    EXPECT_NE(output.Event("player-death"), "");
    ExpectInBand(output);
    EXPECT_EQ(Lines(output, {"level-failed", "game-finish"}),
              (std::vector<std::string>{"level-failed losses=1", "game-finish completed=false"}));
    EXPECT_TRUE(output.Event("run-end").starts_with("level=2 playTimesCount=1 loseTimesCount=1 "))
        << output.Event("run-end");
}

} // namespace

/*
 * Plays level 2 with input scripts that steer the player and checks the course of the run from its
 * printed events. One script has to pass through CorePlay and BoostPlay to a win, the other has to
 * hit an obstacle and lose. Lines picks chosen events out of the output, and both tests use it to
 * check the states, the triggers and that the player stays inside the band. The closing run-end
 * line shows the progress reached.
 */
#include "support/RoadAppFixture.h"

#include <cstdlib>
#include <filesystem>

namespace {

const std::filesystem::path SCRIPTS = std::filesystem::path(GATECRASH_TESTS_DIR) / "app" / "scripts";

class PlayerRunTest : public gatecrash::testing::RoadAppFixture {
protected:
    // Level 2, the first solo level; long enough for the run down the road, the boost run and the finish.
    Output Run(const std::string& script) {
        // Scripts give their input by time, so level, seed and content have to stay those a script
        // was made for.
        return Gatecrash("--headless --level 2 --frames 3000 --seed 7 --data " + Quoted(data) +
                         " --content " + Quoted(GATECRASH_CONTENT_DIR) + " --input " +
                         Quoted(SCRIPTS / script));
    }

    // "<event> <details>" of every printed line whose event is one of `events`, in order.
    static std::vector<std::string> Lines(const Output& output, const std::vector<std::string>& events) {
        std::vector<std::string> found;
        for (const std::string& line : output.lines) {
            const std::string rest = line.substr(std::min(line.size(), line.find(' ', 6) + 1));
            // Matches come in the order printed, not in that of `events`. An event without details
            // is left out, since its name must be followed by a space.
            for (const std::string& event : events)
                if (rest.starts_with(event + " ")) found.push_back(rest);
        }
        return found;
    }

    // Every x= printed for the player lies inside the band.
    static void ExpectInBand(const Output& output) {
        for (const std::string& line : Lines(output, {"player-move", "player-trigger", "player-death"})) {
            // strtof stops at the space after the number. The band's edge at 3 counts as inside,
            // with 1e-3 of slack for rounding.
            const float x = std::strtof(line.c_str() + line.find("x=") + 2, nullptr);
            EXPECT_LE(std::abs(x), 3.0f + 1e-3f) << line;
        }
    }
};

TEST_F(PlayerRunTest, SteeringThroughTheOpenLanesRunsInsideTheBandThroughTheBoostRunToAWin) {
    const Output output = Run("steer_through_lanes.txt");
    ASSERT_EQ(output.exitCode, 0) << output.err;
    EXPECT_EQ(Lines(output, {"state"}),
              (std::vector<std::string>{"state Idle", "state CorePlay", "state BoostPlay", "state Win"}));
    // It reaches the end piece at the right edge of the band, and the finish centred by the boost run.
    std::vector<std::string> triggers = Lines(output, {"player-trigger"});
    // Untagged triggers are dropped so that the two tagged ones can be checked by position.
    std::erase_if(triggers,
                  [](const std::string& t) { return t.starts_with("player-trigger tag=Untagged "); });
    ASSERT_EQ(triggers.size(), 2u) << ::testing::PrintToString(output.lines);
    EXPECT_TRUE(triggers[0].starts_with("player-trigger tag=EndChunk x=3.00 ")) << triggers[0];
    EXPECT_TRUE(triggers[1].starts_with("player-trigger tag=EndCollider x=0.00 ")) << triggers[1];
    ExpectInBand(output);
    EXPECT_EQ(output.Event("game-finish"), "completed=true");
    EXPECT_EQ(output.Event("player-death"), "");
    // Losing this level ends with playTimesCount=1, as the next test shows, so the win adds one
    // play as well as moving on to level 3.
    EXPECT_TRUE(output.Event("run-end").starts_with("level=3 playTimesCount=2 loseTimesCount=0 "))
        << output.Event("run-end");
}

TEST_F(PlayerRunTest, SteeringIntoTheObstacleLosesTheLevel) {
    const Output output = Run("steer_into_obstacle.txt");
    ASSERT_EQ(output.exitCode, 0) << output.err;
    EXPECT_EQ(Lines(output, {"state"}),
              (std::vector<std::string>{"state Idle", "state CorePlay", "state Lose"}));
    const std::vector<std::string> triggers = Lines(output, {"player-trigger"});
    ASSERT_FALSE(triggers.empty());
    // The death collider must be the last trigger, so nothing more is touched after the player
    // dies.
    EXPECT_TRUE(triggers.back().starts_with("player-trigger tag=DeathCollider x=3.00 ")) << triggers.back();
    EXPECT_TRUE(output.Event("player-death").starts_with("x=3.00 ")) << output.Event("player-death");
    ExpectInBand(output);
    EXPECT_EQ(Lines(output, {"level-failed", "game-finish"}),
              (std::vector<std::string>{"level-failed losses=1", "game-finish completed=false"}));
    EXPECT_TRUE(output.Event("run-end").starts_with("level=2 playTimesCount=1 loseTimesCount=1 "))
        << output.Event("run-end");
}

} // namespace

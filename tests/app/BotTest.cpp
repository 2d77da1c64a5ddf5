/*
 * Drives the `gatecrash bot` command, which plays a range of levels with a chosen strategy and
 * prints how they went. Static helpers turn that output into level records and event counts, which
 * the tests compare with exit codes, replays and totals. The tests check that bad arguments are
 * refused, that a printed script replays to the same result in a headless game, and that the
 * shipped levels can be won but mostly not by naive steering.
 */
#include "support/RoadAppFixture.h"
#include "support/ScopedEnvironment.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// One level line of `gatecrash bot`: its key=value fields, the script (everything after "script=") apart.
struct LevelLine {
    int level = 0;
    // Tests read these with at(), which throws on a missing key, so a line that lacks an expected
    // field fails the test.
    std::map<std::string, std::string> fields;
    std::string script;
};

class BotTest : public gatecrash::testing::RoadAppFixture {
protected:
    Output Bot(const std::string& arguments) {
        return Gatecrash("bot --content " + Quoted(GATECRASH_CONTENT_DIR) + " " + arguments);
    }

    static std::vector<LevelLine> Levels(const Output& output) {
        std::vector<LevelLine> levels;
        for (const std::string& line : output.lines) {
            if (!line.starts_with("level ")) continue;
            LevelLine parsed;
            // The script is cut off before the line is split, since it holds spaces of its own.
            // From "level 4 outcome=won frames=900 script=0.5 tap" come level 4, two fields and
            // the script "0.5 tap". Without a script, npos makes substr take the whole line.
            const std::size_t scriptAt = line.find(" script=");
            parsed.script = scriptAt == std::string::npos ? "" : line.substr(scriptAt + 8);
            std::istringstream words(line.substr(0, scriptAt));
            std::string word;
            words >> word >> parsed.level;
            while (words >> word)
                if (const std::size_t eq = word.find('='); eq != std::string::npos)
                    parsed.fields[word.substr(0, eq)] = word.substr(eq + 1);
            levels.push_back(parsed);
        }
        return levels;
    }

    // "coverage <kind> <count>" lines.
    static std::map<std::string, int> Coverage(const Output& output) {
        std::map<std::string, int> counts;
        for (const std::string& line : output.lines) {
            std::istringstream words(line);
            std::string tag, kind;
            int count = 0;
            // The tag is checked as well as the shape, because a line that starts "streak level
            // 30" also parses as two words and a number.
            if (words >> tag >> kind >> count && tag == "coverage") counts[kind] = count;
        }
        return counts;
    }

    static int Lost(const std::vector<LevelLine>& levels) {
        return static_cast<int>(std::ranges::count_if(
            levels, [](const LevelLine& l) { return l.fields.at("outcome") == "lost"; }));
    }
};

TEST_F(BotTest, BadInputIsRefusedWithAMessageAndNothingWritten) {
    const auto content = folder / "content";
    std::filesystem::copy(GATECRASH_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    std::ofstream(content / "bundles/chunks/Start.json") << "{ not json";
    // Stays set for the whole test, so a run that wrote data would create the folder that must not
    // exist afterwards.
    gatecrash::testing::ScopedEnvironment environment{{"GATECRASH_DATA", data.string()}};
    // These go to Gatecrash directly, not through Bot, so that the last case's --content is the
    // only one on its command line. Of the ranges, 0-3 starts below 1, 9-3 runs backwards and
    // 1-10000 passes the 9999 that --level also stops at.
    const struct {
        std::string arguments;
        const char* message;
    } cases[] = {
        {"--strategy fly", "unknown strategy 'fly'"},
        {"--levels 0-3", "--levels must be A-B"},
        {"--levels 9-3", "--levels must be A-B"},
        {"--levels 1-10000", "--levels must be A-B"},
        {"--levels three", "--levels must be A-B"},
        {"--scene 9", "unknown scene index 9"},
        {"--content " + Quoted(content), "does not validate"},
    };
    for (const auto& c : cases) {
        const Output result = Gatecrash("bot " + c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.arguments;
        EXPECT_TRUE(result.err.starts_with("gatecrash: ")) << c.arguments << ": " << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.arguments << ": " << result.err;
        EXPECT_TRUE(Levels(result).empty()) << c.arguments;
        EXPECT_FALSE(std::filesystem::exists(data)) << c.arguments;
    }
    for (const char* bad : {"0", "-3", "10000"}) {
        const Output level = Gatecrash("--headless --level " + std::string(bad) + " --data " + Quoted(data));
        EXPECT_EQ(level.exitCode, 2) << bad;
        EXPECT_NE(level.err.find("gatecrash: --level must be from 1 to 9999"), std::string::npos)
            << level.err;
        EXPECT_FALSE(std::filesystem::exists(data)) << bad;
    }
}

TEST_F(BotTest, RunsRepeatByteForByteAndEachLineReplaysWithItsScript) {
    const Output first = Bot("--levels 1-3 --seed 4 --strategy random");
    const Output second = Bot("--levels 1-3 --seed 4 --strategy random");
    ASSERT_EQ(first.lines.size(), 3u) << first.err;
    EXPECT_EQ(first.lines, second.lines);
    for (const LevelLine& line : Levels(first)) {
        const auto script = folder / ("level" + std::to_string(line.level) + ".txt");
        std::ofstream(script) << line.script << '\n';
        // The replay needs the bot's own seed, level and frame count; with fewer frames it could
        // stop before the ending.
        const Output replay =
            Gatecrash("--headless --level " + std::to_string(line.level) + " --seed 4 --frames " +
                      line.fields.at("frames") + " --input " + Quoted(script) + " --data " + Quoted(data));
        ASSERT_EQ(replay.exitCode, 0) << replay.err;
        const bool won = line.fields.at("outcome") == "won";
        // A timeout is a play that stopped without an ending, so its replay prints no game-finish
        // and Event is expected to give an empty string.
        const bool ended = won || line.fields.at("cause") != "timeout";
        EXPECT_EQ(replay.Event("game-finish"), !ended ? ""
                                               : won  ? "completed=true"
                                                      : "completed=false")
            << line.level;
        // A win moves the level on: winning level 3 ends with level=4, while a loss or timeout
        // there ends with level=3.
        EXPECT_EQ(replay.Event("run-end").starts_with("level=" + std::to_string(line.level + (won ? 1 : 0))),
                  true)
            << replay.Event("run-end");
    }
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.db")) << "--level keeps progress in memory";
}

// The shipped campaign: the planner wins levels 1-30, the naive players lose most of levels 4-30, and over
// all of these plays every kind of game event happens.
TEST_F(BotTest, ThePlannerWinsEveryShippedLevelAndNaivePlayersLoseMost) {
    const Output planner = Bot("--levels 1-30 --coverage");
    const std::vector<LevelLine> levels = Levels(planner);
    ASSERT_EQ(levels.size(), 30u) << planner.err;
    EXPECT_EQ(planner.exitCode, 0);
    for (const LevelLine& line : levels)
        EXPECT_EQ(line.fields.at("outcome"), "won")
            << "level " << line.level << ": " << line.fields.at("cause") << " at frame "
            << line.fields.at("at");
    std::map<std::string, int> coverage = Coverage(planner);
    // Every runner a train gains or loses is told by its event: what the crowd levels (and the streak's
    // plays, which end with none) kept is their start trains (3 runners) plus those added less those killed.
    // A pool handing out a runner still in use broke this.
    int kept = 0, crowdPlays = 0;
    for (const std::string& line : planner.lines)
        if (line.find(" style=crowd ") != std::string::npos) {
            ++crowdPlays;
            const std::size_t at = line.find(" runners=") + 9;
            kept += std::stoi(line.substr(at, line.find(' ', at) - at));
        }
    // This has to come before the naive runs add their counts to the same map. Two crowd plays
    // with 10 runners added and 4 killed must keep 3 * 2 + 10 - 4 = 12. Reading a kind that was
    // not printed inserts it with 0, which the later check for events that did not happen then
    // reports.
    EXPECT_EQ(kept, 3 * crowdPlays + coverage["runner-added"] - coverage["runner-killed"]);
    for (const char* naive : {"still", "left", "right", "random"}) {
        const Output run = Bot("--levels 4-30 --coverage --strategy " + std::string(naive));
        EXPECT_EQ(run.exitCode, 1) << naive;
        const std::vector<LevelLine> naiveLevels = Levels(run);
        ASSERT_EQ(naiveLevels.size(), 27u) << naive << ": " << run.err;
        // At least 70 percent in whole numbers: 27 * 7 is 189, so 19 losses pass with 190 and 18
        // fail with 180.
        EXPECT_GE(Lost(naiveLevels) * 10, 27 * 7) << naive << " lost " << Lost(naiveLevels) << " of 27";
        // What the planner avoids (losses, hammer blows) these players meet.
        for (const auto& [kind, count] : Coverage(run))
            coverage[kind] += count;
    }
    ASSERT_FALSE(coverage.empty());
    // The loss streak after the levels is what raises "level-failed-many-times"; low hammers take runners
    // of trains the planner still brings home.
    for (const auto& [kind, count] : coverage)
        EXPECT_GT(count, 0) << kind << " never happened";
    // Streak lines do not start with "level ", so Levels leaves them out of the 30 counted above.
    const auto streak = std::ranges::count_if(
        planner.lines, [](const std::string& line) { return line.starts_with("streak level 30 "); });
    EXPECT_EQ(streak, 3) << "the scene's maxloseTimes is 3";
}

} // namespace

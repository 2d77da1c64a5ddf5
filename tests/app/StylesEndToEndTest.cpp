/*
 * Plays one crowd, one solo and one water level through to a win and checks that the features of
 * each style show up in the printed events. Play runs the game with a script, Events filters its
 * output into pairs of frame and text, and Value reads whole numbers out of that text. Runner
 * counts and coins are worked out again from single events and compared with what the game
 * reports.
 */
#include "support/RoadAppFixture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

const std::filesystem::path SCRIPTS = std::filesystem::path(GATECRASH_TESTS_DIR) / "app" / "scripts";

// One shipped level of each way of playing, through the real executable with the input script the planner
// made for it (pointer events only), judged by the printed events.
class StylesEndToEndTest : public gatecrash::testing::RoadAppFixture {
protected:
    Output Play(int level, const std::string& script, int frames) {
        // A script belongs to one level, seed 0 and one frame count, so these have to change
        // together.
        return Gatecrash("--headless --seed 0 --level " + std::to_string(level) + " --frames " +
                         std::to_string(frames) + " --data " + Quoted(data) + " --content " +
                         Quoted(GATECRASH_CONTENT_DIR) + " --input " + Quoted(SCRIPTS / script));
    }

    struct Line {
        int frame;
        std::string event; // "<event> <details>"
    };
    static std::vector<Line> Events(const Output& output, const std::string& prefix) {
        std::vector<Line> found;
        for (const std::string& line : output.lines) {
            const std::size_t at = line.find(' ', 6);
            // Lines of another form are skipped first, as stoi would throw where no number
            // follows.
            if (!line.starts_with("frame ") || at == std::string::npos) continue;
            const std::string rest = line.substr(at + 1);
            if (rest.starts_with(prefix)) found.push_back({std::stoi(line.substr(6)), rest});
        }
        return found;
    }

    // A missing key gives -1. stoi takes the sign and stops at the first character that is not a
    // digit, so "value=-3 " gives -3.
    static int Value(const std::string& event, const std::string& key) {
        const std::size_t at = event.find(key + "=");
        return at == std::string::npos ? -1 : std::stoi(event.substr(at + key.size() + 1));
    }
};

TEST_F(StylesEndToEndTest, ACrowdLevelChangesItsRunnersAtGatesJumpsHurdlesAndSlidesUnderBars) {
    const Output output = Play(6, "crowd_level6.txt", 2662);
    ASSERT_EQ(output.exitCode, 0) << output.err;
    EXPECT_EQ(output.Event("level-style"), "style=Crowd level=6");
    const std::vector<Line> gates = Events(output, "gate-");
    const std::vector<Line> changes = Events(output, "runner-");
    bool plus = false, minus = false;
    for (const Line& gate : gates) {
        // The train's count after the gate's frame is the count before it moved by the gate's number.
        int before = 3, after = -1;
        // `before` starts at the 3 runners of the opening train and ends as the last count from an
        // earlier frame; `after` is the last count in the gate's own frame. With 3 runners a +5
        // gate must leave 8, and a -10 gate after it 0, not -2. If no runner event shares the
        // frame, `after` stays -1 and the check fails.
        for (const Line& change : changes) {
            if (change.frame < gate.frame) before = Value(change.event, "runners");
            if (change.frame == gate.frame) after = Value(change.event, "runners");
        }
        const int value = Value(gate.event, "value");
        EXPECT_EQ(after, std::max(0, before + value)) << gate.event << " at frame " << gate.frame;
        (value >= 0 ? plus : minus) = true;
    }
    EXPECT_TRUE(plus && minus) << "a +N and a -N gate";
    EXPECT_GE(Events(output, "jump ").size(), 2u) << "the start tap and a hurdle";
    EXPECT_GE(Events(output, "slide ").size(), 1u);
    EXPECT_EQ(output.Event("game-finish"), "completed=true");
}

TEST_F(StylesEndToEndTest, ASoloLevelEndsInTheBoostRunOntoAPlateThatMultipliesItsCoins) {
    const Output output = Play(2, "solo_level2.txt", 2296);
    ASSERT_EQ(output.exitCode, 0) << output.err;
    EXPECT_EQ(output.Event("level-style"), "style=Solo level=2");
    EXPECT_EQ(Events(output, "boost-run").size(), 1u);
    EXPECT_EQ(output.Event("game-finish"), "completed=true");
    // Sums the single pickups, to be multiplied by the plate's rate: 37 coins at x1.5 give 55.5,
    // rounded to 56, and a final Coin of 55 to 57 passes.
    int collected = 0;
    for (const Line& pickup : Events(output, "pickup-coin"))
        collected += Value(pickup.event, "value");
    EXPECT_GT(collected, 0);
    const std::vector<Line> plates = Events(output, "plate-reached rate=x");
    ASSERT_FALSE(plates.empty());
    // The last plate reached sets the rate. In "plate-reached rate=x1.5" the first x is the one
    // before the number.
    const double rate = std::stod(plates.back().event.substr(plates.back().event.find('x') + 1));
    EXPECT_GT(rate, 1.0);
    // Progress from --level stays in memory; the run-end line reads the store.
    EXPECT_NEAR(Value(output.Event("run-end"), "Coin"), std::round(collected * rate), 1)
        << output.Event("run-end");
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.db"));
}

TEST_F(StylesEndToEndTest, AWaterLevelCastsEachAbilityFromItsButtonAndThrowsEnemies) {
    std::ifstream script(SCRIPTS / "water_level3.txt");
    std::stringstream text;
    text << script.rdbuf();
    // Key events are written like "1.0 key E", so finding no " key" means that the script has
    // none.
    EXPECT_EQ(text.str().find(" key"), std::string::npos) << "abilities are picked by their buttons";
    const Output output = Play(3, "water_level3.txt", 1898);
    ASSERT_EQ(output.exitCode, 0) << output.err;
    EXPECT_EQ(output.Event("level-style"), "style=Water level=3");
    for (const char* cast : {"cast-water-ball", "cast-water-bend", "cast-water-tube", "enemy-thrown"})
        EXPECT_FALSE(Events(output, cast).empty()) << cast;
    EXPECT_EQ(output.Event("game-finish"), "completed=true");
}

} // namespace

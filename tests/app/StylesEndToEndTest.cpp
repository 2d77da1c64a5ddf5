#include "platform/prefs/PrefsStore.h"
#include "support/RoadAppFixture.h"

#include <algorithm>
#include <cmath>

namespace {

const std::filesystem::path SCRIPTS = std::filesystem::path(GATECRASH_TESTS_DIR) / "app" / "scripts";

// One level of each way of playing, through the real executable with an input script, judged by the printed
// events.
class StylesEndToEndTest : public gatecrash::testing::RoadAppFixture {
protected:
    Output Play(int level, const std::string& script, int frames) {
        return Gatecrash("--headless --level " + std::to_string(level) + " --seed 0 --frames " +
                         std::to_string(frames) + " --data " + Quoted(data) + " --content " +
                         Quoted(GATECRASH_CONTENT_DIR) + " --input " + Quoted(SCRIPTS / script));
    }

    // "<event> <details>" of every line whose event starts with `prefix`, in order.
    static std::vector<std::string> Events(const Output& output, const std::string& prefix) {
        std::vector<std::string> found;
        for (const std::string& line : output.lines) {
            const std::string rest = line.substr(std::min(line.size(), line.find(' ', 6) + 1));
            if (rest.starts_with(prefix)) found.push_back(rest);
        }
        return found;
    }

    static int Value(const std::string& event, const std::string& key) {
        const std::size_t at = event.find(key + "=");
        return at == std::string::npos ? -1 : std::stoi(event.substr(at + key.size() + 1));
    }
};

TEST_F(StylesEndToEndTest, ACrowdLevelChangesItsRunnersAtGatesJumpsAHurdleAndSlidesUnderABar) {
    const Output output = Play(6, "train_planner.txt", 2720);
    ASSERT_EQ(output.exitCode, 0) << output.err;
    const std::vector<std::string> gates = Events(output, "gate-");
    const std::vector<std::string> counts = Events(output, "runner-");
    ASSERT_FALSE(counts.empty());
    int runners = 3;
    for (const std::string& gate : gates) {
        const int value = Value(gate, "value");
        // The count lines after a gate move the train by its number, one runner at a time.
        const auto first = std::ranges::find_if(counts, [&](const std::string& c) {
            return Value(c, "runners") == runners + (value > 0 ? 1 : -1);
        });
        ASSERT_NE(first, counts.end()) << gate;
        runners += value;
    }
    EXPECT_TRUE(
        std::ranges::any_of(gates, [](const auto& g) { return g.starts_with("gate-positive value="); }));
    EXPECT_TRUE(
        std::ranges::any_of(gates, [](const auto& g) { return g.starts_with("gate-negative value=-"); }));
    EXPECT_GE(Events(output, "jump ").size(), 2u) << "the start tap and the hurdle";
    EXPECT_EQ(Events(output, "slide ").size(), 1u);
    EXPECT_TRUE(Events(output, "runner-killed").size() <= gates.size()) << "only the negative gate kills";
    EXPECT_EQ(output.Event("game-finish"), "completed=true");
}

TEST_F(StylesEndToEndTest, ASoloLevelEndsInTheBoostRunAndStoresItsCoinsTimesThePlateReached) {
    const Output output = Play(2, "solo_planner.txt", 2400);
    ASSERT_EQ(output.exitCode, 0) << output.err;
    EXPECT_EQ(Events(output, "boost-run").size(), 1u);
    EXPECT_EQ(output.Event("game-finish"), "completed=true");
    int collected = 0;
    for (const std::string& pickup : Events(output, "pickup-coin"))
        collected += Value(pickup, "value");
    EXPECT_GT(collected, 0);
    const std::vector<std::string> plates = Events(output, "plate-reached rate=x");
    const double rate = plates.empty() ? 1.0 : std::stod(plates.back().substr(plates.back().find('x') + 1));
    // Progress from --level stays in memory; the run-end line reads the store.
    EXPECT_NEAR(Value(output.Event("run-end"), "Coin"), std::round(collected * rate), 1)
        << output.Event("run-end");
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.db"));
}

TEST_F(StylesEndToEndTest, AWaterLevelCastsEachAbilityFromItsButtonAndThrowsAnEnemy) {
    const Output output = Play(3, "water_planner.txt", 2831);
    ASSERT_EQ(output.exitCode, 0) << output.err;
    EXPECT_EQ(output.Event("level-style"), "style=Water level=3");
    for (const char* cast : {"cast-water-ball", "cast-water-bend", "cast-water-tube"})
        EXPECT_FALSE(Events(output, cast).empty()) << cast << " (the script presses buttons only, no keys)";
    EXPECT_FALSE(Events(output, "enemy-thrown").empty());
    EXPECT_EQ(output.Event("game-finish"), "completed=true");
}

} // namespace

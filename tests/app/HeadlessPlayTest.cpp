/*
 * Plays short scripted games without a window and checks the printed events together with the
 * progress kept on disk. Scripts are written to the temporary folder, the executable runs them
 * against one data folder, and after it exits Prefs opens the same database to read the counters.
 * Since the data folder outlives a single run, later runs in a test start from what earlier ones
 * stored, and their order is part of the test. Other tests cover refused input, the debug keys and
 * the help text.
 */
#include "platform/prefs/PrefsStore.h"
#include "support/RoadAppFixture.h"

#include <algorithm>
#include <fstream>

using gatecrash::platform::PrefsStore;

namespace {

class HeadlessPlayTest : public gatecrash::testing::RoadAppFixture {
protected:
    // Lines "frame <n> <event>[ ...]" whose event part starts with `event`.
    static int Count(const Output& output, const std::string& event) {
        return static_cast<int>(std::ranges::count_if(output.lines, [&](const std::string& line) {
            // Searching from 6 skips "frame " and finds the space after the number, so "frame 31
            // game-start level=1" leaves "game-start level=1". With no such space, npos + 1 wraps
            // to 0 and the whole line is compared.
            const std::string rest = line.substr(std::min(line.size(), line.find(' ', 6) + 1));
            // The added space keeps "level-failed" from counting "level-failed-many-times", and
            // "level=1" from counting "level=10".
            return rest == event || rest.starts_with(event + " ");
        }));
    }

    static bool Prints(const Output& output, const std::string& text) {
        return std::ranges::any_of(
            output.lines, [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    std::string Script(const std::string& name, const std::string& text) {
        const auto file = folder / name;
        // The temporary stream closes here, so the text is written out before the executable reads
        // it.
        std::ofstream(file) << text;
        return file.string();
    }

    // The default of 150 frames must reach past the last time in the scripts, 1.6 in
    // WIN_AND_REPLAY. Without --debug the W key would do nothing.
    Output PlayScript(const std::string& script, int frames = 150) {
        return Gatecrash("--headless --debug --data " + Quoted(data) + " --seed 7 --frames " +
                         std::to_string(frames) + " --content " + Quoted(GATECRASH_CONTENT_DIR) +
                         " --input " + Quoted(script));
    }

    struct Stored {
        int level, playTimes, loseTimes;
        bool operator==(const Stored&) const = default;
    };
    Stored Prefs() {
        const auto store = PrefsStore::OpenFile(data / "prefs.db");
        // The defaults are the state of a first start, so a key not yet stored reads as level 1
        // with no plays or losses.
        return {store->GetInt("Level", 1), store->GetInt("playTimesCount", 0),
                store->GetInt("loseTimesCount", 0)};
    }
};

constexpr const char* LOSE = "0.5 tap 640 360\n1.0 key E\n";
constexpr const char* WIN_AND_REPLAY = "0.5 tap 640 360\n1.0 key W\n1.2 key R\n1.6 tap 640 360\n";

TEST_F(HeadlessPlayTest, ProgressSurvivesRestartsThroughThreeLossesAndAWin) {
    const std::string lose = Script("lose.txt", LOSE);
    const std::string win = Script("win.txt", WIN_AND_REPLAY);
    // The runs share the data folder, so a row starts from what the row above it stored. The loss
    // count goes 1, 2 and then back to 0, as the third loss raises level-failed-many-times and
    // clears the streak; the win stores level 2 and one play.
    const struct {
        std::string script;
        std::vector<std::pair<std::string, int>> events; // event line start, times printed
        Stored stored;
    } runs[] = {
        {lose,
         {{"scene-load index=0 name=Bootstrap", 1},
          {"scene-load index=1 name=Game", 1},
          {"game-start level=1", 1},
          {"interstitial-requested force=false", 1},
          {"level-failed losses=1", 1},
          {"game-finish completed=false", 1},
          {"level-failed-many-times", 0},
          {"level-finished", 0}},
         {1, 0, 1}},
        {lose, {{"level-failed losses=2", 1}, {"level-failed-many-times", 0}}, {1, 0, 2}},
        {lose,
         {{"game-start level=1", 1}, {"level-failed losses=3", 1}, {"level-failed-many-times", 1}},
         {1, 0, 0}},
        // The win, then a reload: it asks for an interstitial, loads the game scene again, and level 2
        // starts.
        {win,
         {{"game-start level=1", 1},
          {"level-finished level=2", 1},
          {"game-finish completed=true", 1},
          {"scene-load index=1 name=Game", 2},
          {"interstitial-requested force=false", 3},
          {"game-start level=2", 1},
          {"run-end level=2 playTimesCount=1 loseTimesCount=0", 1}},
         {2, 1, 0}},
    };
    int runNumber = 0;
    for (const auto& run : runs) {
        ++runNumber;
        const Output result = PlayScript(run.script);
        ASSERT_EQ(result.exitCode, 0) << "run " << runNumber << ": " << result.err;
        for (const auto& [event, times] : run.events)
            EXPECT_EQ(Count(result, event), times) << "run " << runNumber << ", " << event << ":\n"
                                                   << ::testing::PrintToString(result.lines);
        EXPECT_EQ(Prefs(), run.stored) << "run " << runNumber;
    }

    // The file grows across runs: nine lines from the three losses and six from the win. Those six
    // match its three interstitial requests, two starts and one finish.
    std::ifstream analytics(data / "analytics.jsonl");
    int lines = 0;
    for (std::string line; std::getline(analytics, line);)
        ++lines;
    // Start, interstitial and finish per run; the replay adds a reload's interstitial and a second start.
    EXPECT_EQ(lines, 3 * 3 + 6);
}

TEST_F(HeadlessPlayTest, BadInputIsRefusedWithAMessageAndLeavesProgressAlone) {
    // A real loss comes first so that the stored state is {1, 0, 1}. A wiped store would read {1,
    // 0, 0}, which could not be told apart from a folder where nothing had been played.
    ASSERT_EQ(PlayScript(Script("lose.txt", LOSE)).exitCode, 0);
    const Stored before = Prefs();

    std::filesystem::create_directories(folder / "noconfig");
    std::filesystem::copy(GATECRASH_CONTENT_DIR, folder / "noconfig",
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(folder / "noconfig/resources/QELSDK/QELSDKConfig.json");
    std::filesystem::create_directories(folder / "badconfig");
    std::filesystem::copy(GATECRASH_CONTENT_DIR, folder / "badconfig",
                          std::filesystem::copy_options::recursive);
    std::ofstream(folder / "badconfig/resources/QELSDK/QELSDKConfig.json") << "{ \"InterstitialInterval\": ";

    const std::string common = "--headless --debug --data " + Quoted(data) + " --frames 60 ";
    // The first line is valid and only the second has a word in place of the time. As no
    // game-start may appear, the script has to be refused before its first tap is played.
    const std::string badScript = Script("bad.txt", "0.5 tap 640 360\nsoon jump\n");
    const struct {
        const char* what;
        std::string arguments;
        const char* message;
    } cases[] = {
        {"bad input script", common + "--input " + Quoted(badScript), "bad input script"},
        {"unknown scene index", common + "--scene 5", "unknown scene index 5"},
        {"missing configuration", common + "--content " + Quoted(folder / "noconfig"), "QELSDK/QELSDKConfig"},
        {"malformed configuration", common + "--content " + Quoted(folder / "badconfig"),
         "QELSDK/QELSDKConfig"},
        {"no content folder", common + "--content " + Quoted(folder / "nothing"), "content folder not found"},
    };
    for (const auto& c : cases) {
        const Output result = Gatecrash(c.arguments);
        EXPECT_NE(result.exitCode, 0) << c.what;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.what << ": " << result.err;
        EXPECT_FALSE(Prints(result, "game-start")) << c.what;
        EXPECT_EQ(Prefs(), before) << c.what;
    }
}

TEST_F(HeadlessPlayTest, TheDebugKeysWorkOnlyWithDebug) {
    const std::string win = Script("win.txt", "0.5 tap 640 360\n1.0 key W\n");
    const std::string common = "--headless --data " + Quoted(data) + " --frames 90 --input " + Quoted(win);
    const Output plain = Gatecrash(common);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(Count(plain, "level-finished"), 0);
    // The run without --debug comes first and must leave progress at its start, because the second
    // run uses the same folder and has to win level 1.
    EXPECT_EQ(Prefs(), (Stored{1, 0, 0}));
    const Output debug = Gatecrash(common + " --debug");
    EXPECT_EQ(Count(debug, "level-finished level=2"), 1);
    EXPECT_EQ(Prefs(), (Stored{2, 1, 0}));
}

TEST_F(HeadlessPlayTest, HelpDescribesEveryOption) {
    const Output help = Gatecrash("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--headless", "--data", "--seed", "--input", "--frames", "--content",
                               "--scene", "--frame-time", "--level", "--debug", "bot"})
        EXPECT_TRUE(Prints(help, option)) << option;
}

} // namespace

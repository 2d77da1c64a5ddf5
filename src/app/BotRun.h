#pragma once

#include "platform/prefs/PrefsValue.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace gatecrash {

class LevelWatch;

namespace platform {
class GameRuntime;
}

// `gatecrash bot`: plays the campaign's levels headless, each from the in-memory progress of a player who
// won every level before it, with one strategy, and prints one line per level (and, with --coverage, how
// often each game event kind happened). Nothing is stored: progress stays in memory and the SDK's event log
// goes to a scratch folder that is removed at the end.
class BotRun {
public:
    struct Options {
        std::filesystem::path contentRoot;
        std::string levels = "1-30";
        std::int32_t seed = 0;
        std::string strategy = "planner";
        bool coverage = false;
        int startScene = 0;
    };

    static constexpr int ALL_WON = 0;
    static constexpr int SOME_LOST = 1;
    static constexpr int BAD_INPUT = 2;
    // A level that has not ended after this many frames is lost; a finished one runs on a little, so that
    // pickups and the finish multiplier land in the totals.
    static constexpr int MAX_FRAMES = 60 * 90;
    static constexpr int SETTLE_FRAMES = 65;
    static constexpr float FRAME_TIME = 1.0f / 60.0f;
    // The loss streak of --coverage: who plays it, and the most plays it may take (the game scene's
    // maxloseTimes is 3).
    static constexpr const char* STREAK_STRATEGY = "still";
    static constexpr int MAX_STREAK_PLAYS = 10;

    static CLI::App* AddCommand(CLI::App& app, Options& options);

    BotRun(Options options, std::ostream& out, std::ostream& err);
    int Run();

private:
    int Fail(const std::string& message);
    int ValidateOptions();
    int PlayLevels();
    struct Played {
        std::string style;
        int frames = 0;
        std::string failure; // set when the game failed with an error
    };
    // Steps the level's frames until it has ended and settled, or until MAX_FRAMES.
    Played Drive(platform::GameRuntime& runtime, const LevelWatch& watch, int level);
    struct Result {
        bool won = false;
        platform::PrefsValues progress; // as the level left it
    };
    // Plays one level with a strategy and prints its line, after `prefix`.
    Result PlayLevel(int level, const platform::PrefsValues& progress, const std::string& strategy,
                     std::string_view prefix = "");
    void PlayLossStreak(const platform::PrefsValues& progress);
    std::string Style() const;
    void PrintCoverage();

    Options options;
    std::ostream& out;
    std::ostream& err;
    int first = 1;
    int last = 1;
    std::map<std::string, int, std::less<>> coverage;
};

} // namespace gatecrash

/*
 * Checks the options, then plays each level of the range in a fresh runtime and turns what the
 * watch saw into one output line. Run calls ValidateOptions first because it also fills first and
 * last, which the play loop needs. The progress for each level comes from WinnerProgress and not
 * from the bot's own result, so a lost level leaves the next one unaffected. Event counts from
 * every play add up in coverage, which the loss streak and the final report read.
 */
#include "app/BotRun.h"

#include "app/BotInput.h"
#include "app/HeadlessRun.h"
#include "app/LevelWatch.h"
#include "app/Validate.h"
#include "app/WinnerProgress.h"
#include "combat/CharacterController.h"
#include "currency/CurrencyType.h"
#include "flow/DebugControls.h"
#include "flow/LevelManager.h"
#include "flow/LevelStyle.h"
#include "platform/core/Engine.h"
#include "platform/core/GameEvents.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/runtime/GameRuntime.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Application.h"
#include "player/PlayerEngine.h"
#include "player/PlayersManager.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>
#include <unistd.h>

namespace gatecrash {

namespace {
// Succeeds only when the whole text is a number that fits an int: "12x", " 12" and an empty text
// all fail.
bool ParseInt(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}
} // namespace

// The parser writes into options while it parses, so options must outlive that step.
CLI::App* BotRun::AddCommand(CLI::App& app, Options& options) {
    CLI::App* bot = app.add_subcommand(
        "bot", "Play the campaign's levels headless with a strategy; one line per level (exit 0: every level "
               "won by the planner)");
    bot->add_option("--levels", options.levels, "Levels to play, A-B or A (1-9999)")->capture_default_str();
    bot->add_option("--content", options.contentRoot, "Content folder")->capture_default_str();
    bot->add_option("--seed", options.seed, "Seed of the global random generator")->capture_default_str();
    bot->add_option("--strategy", options.strategy, "planner, still, left, right or random")
        ->capture_default_str();
    bot->add_option("--scene", options.startScene, "Build index of the scene to start in")
        ->capture_default_str();
    bot->add_flag("--coverage", options.coverage,
                  "After the levels, how many times each game event kind happened (never-seen kinds last)");
    return bot;
}

BotRun::BotRun(Options options, std::ostream& out, std::ostream& err)
    : options(std::move(options)), out(out), err(err) {}

int BotRun::Fail(const std::string& message) {
    err << "gatecrash: " << message << '\n';
    return BAD_INPUT;
}

int BotRun::ValidateOptions() {
    // Made only to test the name, then dropped, so the empty screen and zero seed are never played
    // with.
    if (!BotStrategy::Create(options.strategy, {}, 0)) {
        std::string names;
        for (std::string_view name : BotStrategy::Names())
            names += (names.empty() ? "" : ", ") + std::string(name);
        return Fail("unknown strategy '" + options.strategy + "' (one of " + names + ")");
    }
    const std::string_view range = options.levels;
    const std::size_t dash = range.find('-');
    // "7" sets both first and last to 7, and "3-8" splits at the first dash into 3 and 8. "3-"
    // fails because its second part is empty.
    const bool parsed = dash == std::string_view::npos ? ParseInt(range, first) && ParseInt(range, last)
                                                       : ParseInt(range.substr(0, dash), first) &&
                                                             ParseInt(range.substr(dash + 1), last);
    if (!parsed || first < 1 || last > HeadlessRun::MAX_LEVEL || first > last)
        return Fail("--levels must be A-B with 1 <= A <= B <= 9999 (got '" + options.levels + "')");
    HeadlessRun::Options headless;
    headless.contentRoot = options.contentRoot;
    headless.startScene = options.startScene;
    headless.seed = options.seed;
    // The headless run's own checks are reused with the same content, scene and seed. Its normal
    // output is dropped, while its errors still go to err.
    std::ostringstream ignored;
    HeadlessRun checks(headless, ignored, err);
    if (const int status = checks.ValidateOptions(); status != HeadlessRun::OK) return status;
    if (const int status = checks.CheckStartScene(); status != HeadlessRun::OK) return status;
    std::ostringstream problems;
    if (Validate(options.contentRoot, problems).Run() != 0)
        return Fail("the content folder " + options.contentRoot.string() + " does not validate:\n" +
                    problems.str());
    return HeadlessRun::OK;
}

int BotRun::Run() {
    if (const int status = ValidateOptions(); status != HeadlessRun::OK) return status;
    // The SDK's event log has to go somewhere; never to a player's data folder.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("gatecrash-bot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    // The process id in the folder name keeps simultaneous runs apart. The override has to be set
    // before PlayLevels builds the first runtime.
    platform::Application::SetDataFolderOverride(scratch);
    const int status = PlayLevels();
    // With an error code the removal reports failure instead of throwing, so a failed clean-up
    // cannot replace the run's status.
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return status;
}

int BotRun::PlayLevels() {
    WinnerProgress winner(options.contentRoot, options.seed, options.startScene);
    bool allWon = true;
    for (int level = first; level <= last; ++level) {
        std::string error;
        if (!winner.AdvanceTo(level, error)) return Fail("level " + std::to_string(level) + ": " + error);
        // PlayLevel stands to the left of && so that it still runs after a loss; the other way
        // round, the first loss would skip every later level.
        allWon = PlayLevel(level, winner.Values(), options.strategy).won && allWon;
    }
    if (options.coverage) {
        PlayLossStreak(winner.Values());
        PrintCoverage();
    }
    // Any strategy other than the planner returns SOME_LOST, even when it wins every level.
    return allWon && options.strategy == "planner" ? ALL_WON : SOME_LOST;
}

// A level that finishes at frame 500 runs on to frame 565. MAX_FRAMES still cuts the settling
// short: one that finishes at 5380 stops at 5400.
BotRun::Played BotRun::Drive(platform::GameRuntime& runtime, const LevelWatch& watch, int level) {
    Played played;
    runtime.Scenes().LoadScene(options.startScene);
    try {
        while (
            played.frames < MAX_FRAMES &&
            !(watch.Finished() && played.frames >= static_cast<int>(watch.FinishFrame()) + SETTLE_FRAMES)) {
            runtime.GetEngine().StepFrames(1, FRAME_TIME);
            ++played.frames;
            // Read once, after the first frame that has a LevelManager, and then kept for the rest
            // of the level.
            if (played.style.empty() && LevelManager::inst()) played.style = Style();
        }
    } catch (const std::exception& error) {
        // A fault of the game ends this level, not the run: the designer sees it on the level's line.
        err << "gatecrash: level " << level << ", frame " << played.frames + 1 << ": " << error.what()
            << '\n';
        played.failure = "error";
    }
    return played;
}

BotRun::Result BotRun::PlayLevel(int level, const platform::PrefsValues& progress, const std::string& strategy,
                                 std::string_view prefix) {
    const BotStrategy::Screen screen{platform::InputSystem::DEFAULT_SCREEN_WIDTH,
                                     platform::InputSystem::DEFAULT_SCREEN_HEIGHT};
    // Adding the level number gives each level its own seed, the same whether level 7 is played
    // alone or within 1-30.
    auto input =
        std::make_unique<BotInput>(BotStrategy::Create(strategy, screen, options.seed + level));
    // Bound before input is moved away. The move hands over the pointer and leaves the object
    // where it is, so the script can be read later as long as the runtime keeps its input.
    const BotInput& recorder = *input;
    // A fresh process starts with no debug keys and no press; so does every level here.
    DebugControls::keysEnabled = false;
    PlayerEngine::isClicking = PlayerEngine::isHolding = false;
    platform::GameRuntime runtime({options.contentRoot, true, options.seed, std::move(input), false,
                                   platform::PrefsStore::InMemory(progress)});
    LevelWatch watch;
    const Played played = Drive(runtime, watch, level);
    for (const auto& [kind, count] : watch.Counts())
        coverage[kind] += count;
    // An error counts as a loss even when it comes after the win, during the settling frames.
    const bool won = watch.Won() && played.failure.empty();
    std::ostringstream line;
    line << prefix << "level " << level << " style=" << (played.style.empty() ? "none" : played.style)
         << " outcome=" << (won ? "won" : "lost");
    // The frame shown is the finish frame if the level ended, otherwise the number of frames
    // stepped. An error takes precedence over the watch's cause, and "timeout" is left for a level
    // with neither.
    if (!won)
        line << " at=" << (watch.Finished() ? watch.FinishFrame() : static_cast<std::uint64_t>(played.frames))
             << " cause="
             << (!played.failure.empty() ? played.failure
                 : watch.Finished()      ? watch.Cause()
                                         : "timeout");
    line << " frames=" << played.frames << " runners=";
    if (watch.Runners() < 0)
        line << '-';
    else
        line << watch.Runners();
    line << " plate=" << watch.Plate() << " coins=";
    const char* separator = "";
    for (CurrencyType type : {CurrencyType::Coin, CurrencyType::Gem, CurrencyType::Cash}) {
        const std::string key = CurrencyName(type);
        // Only the change made by this level is printed: 150 coins after starting with 120 gives
        // 30.
        line << separator << key << ':'
             << platform::Prefs::GetInt(key, 0) - WinnerProgress::StoredInt(progress, key, 0);
        separator = ",";
    }
    line << " script=" << recorder.Script();
    out << line.str() << '\n' << std::flush;
    // The progress comes from the runtime's own store, so it has to be collected before the
    // runtime is destroyed on return.
    return {won, runtime.GetEngine().Service<platform::PrefsStore>().Values()};
}

// A level lost maxloseTimes times in a row raises its own event, which one play per level never meets: the
// last level is played again by a player who does nothing, each play from the progress the loss before left
// (a plain loss keeps the same road), until that event comes, the level is won, or MAX_STREAK_PLAYS.
void BotRun::PlayLossStreak(const platform::PrefsValues& progress) {
    platform::PrefsValues values = progress;
    // A kind not counted yet reads as 0. PlayLevel adds to coverage, so a higher figure after the
    // call means that the event came in that play.
    const auto raised = [this] {
        const auto found = coverage.find(LEVEL_FAILED_MANY_TIMES.name);
        return found == coverage.end() ? 0 : found->second;
    };
    for (int play = 0; play < MAX_STREAK_PLAYS; ++play) {
        const int before = raised();
        Result result = PlayLevel(last, values, STREAK_STRATEGY, "streak ");
        if (result.won || raised() > before) return;
        values = std::move(result.progress);
    }
}

// Which way the level is played, as the scene stands.
std::string BotRun::Style() const {
    // The first match decides: a style named by LevelStyle, then an active crowd, then a
    // CharacterController in the scene, and "solo" for the rest. The result is never empty, which
    // lets Drive take an empty style to mean not read yet.
    if (std::string style = LevelStyle::Current(); !style.empty()) {
        std::ranges::transform(style, style.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return style;
    }
    if (const PlayersManager* crowd = PlayersManager::inst();
        crowd && crowd->GetSceneObject().ActiveInHierarchy())
        return "crowd";
    if (platform::Engine::Current().GetScene().FindObjectOfType<CharacterController>()) return "water";
    return "solo";
}

void BotRun::PrintCoverage() {
    // The map is ordered, so these lines come out sorted by kind. Kinds that GameEvents does not
    // know are counted but not listed.
    for (const auto& [kind, count] : coverage)
        if (count > 0 && platform::GameEvents::IsKnown(kind))
            out << "coverage " << kind << ' ' << count << '\n';
    int missing = 0;
    for (std::string_view kind : platform::GameEvents::Kinds())
        if (!coverage.contains(kind)) {
            out << "coverage " << kind << " 0\n";
            ++missing;
        }
    out << "coverage-missing " << missing << '\n' << std::flush;
}

} // namespace gatecrash

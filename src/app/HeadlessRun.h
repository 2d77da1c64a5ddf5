#pragma once

#include "platform/prefs/PrefsValue.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace gatecrash::platform {
class DataFolderLock;
class GameRuntime;
class PrefsStore;
class SceneManager;
class ScriptedInput;
} // namespace gatecrash::platform

namespace gatecrash {

class EventPrinter;

// One headless play session: validates its inputs, builds the runtime on the data folder, loads the start
// scene, feeds the input script for a number of frames and prints the game events.
class HeadlessRun {
public:
    struct Options {
        std::filesystem::path contentRoot;
        std::filesystem::path dataFolder;  // empty: the default data folder
        std::filesystem::path inputScript; // empty: no input
        std::int32_t seed = 0;
        int frames = 600;
        float frameTime = 1.0f / 60.0f;
        int startScene = 0;
        // Play from the in-memory progress of a player who won every level before this one.
        std::optional<int> level;
    };

    // Exit codes.
    static constexpr int OK = 0;
    static constexpr int BAD_INPUT = 2;
    static constexpr int MAX_LEVEL = 9999;
    // The run played to its end, but something it committed did not reach the prefs file.
    static constexpr int PROGRESS_NOT_SAVED = 4;

    // The data folder this run holds and the prefs store on it.
    struct Progress {
        std::unique_ptr<platform::DataFolderLock> lock;
        std::unique_ptr<platform::PrefsStore> store;
    };

    HeadlessRun(Options options, std::ostream& out, std::ostream& err);

    // Bad input (content, configuration, scene index, input script) is reported before anything is loaded or
    // stored, and answers BAD_INPUT.
    int Run();
    // The steps below are shared with the drawn modes; each answers OK, or BAD_INPUT after reporting why.
    // Checks the content folder, the frame options and the SDK configuration.
    int ValidateOptions();
    // Reads the input script, when one is given, into `script`.
    int LoadInputScript(std::unique_ptr<platform::ScriptedInput>& script);
    // Locks the data folder and opens the prefs store on it with a test write, so that a folder in use, or
    // one where progress cannot be kept (read-only, immutable, full), is refused before play.
    int OpenProgress(Progress& progress);
    // With --level: the progress of a player who won every level before it, in memory.
    int BuildProgress(Progress& progress);
    // Whether the start scene is in the build list.
    int CheckStartScene(platform::SceneManager& scenes);
    // The same before any run is set up, from a throwaway runtime on the content folder.
    int CheckStartScene();
    // Loads the start scene and runs the first frame in it.
    int StartScene(platform::GameRuntime& runtime);

private:
    // Reports the message and answers BAD_INPUT.
    int Fail(const std::string& message);
    int Play(std::unique_ptr<platform::ScriptedInput> input);
    // Prints run-end from what the prefs file holds after a last commit; answers PROGRESS_NOT_SAVED when
    // changes are still waiting.
    int ReportRunEnd(EventPrinter& printer);

    Options options;
    std::ostream& out;
    std::ostream& err;
};

} // namespace gatecrash

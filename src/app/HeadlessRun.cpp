/*
 * Takes one play session from its options to an exit code. Run checks the input, Play opens the
 * progress, builds the runtime and steps it, and ReportRunEnd commits and prints the totals. A
 * checking step that fails has already written its reason to the error stream, so callers just
 * pass its status up. Progress comes from the locked data folder or, when a level is given, from
 * memory.
 */
#include "app/HeadlessRun.h"

#include "app/EventPrinter.h"
#include "app/WinnerProgress.h"
#include "platform/assets/ContentRoot.h"
#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/runtime/GameRuntime.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Application.h"
#include "platform/system/DataFolderLock.h"
#include "sdk/QELSDKConfig.h"

namespace gatecrash {

// Both streams are kept by reference and must outlive this object.
HeadlessRun::HeadlessRun(Options options, std::ostream& out, std::ostream& err)
    : options(std::move(options)), out(out), err(err) {}

// Returning the code lets a caller report and leave in one statement.
int HeadlessRun::Fail(const std::string& message) {
    err << "gatecrash: " << message << '\n';
    return BAD_INPUT;
}

int HeadlessRun::ValidateOptions() {
    if (!std::filesystem::is_directory(options.contentRoot))
        return Fail("content folder not found: " + options.contentRoot.string());
    if (options.frames < 1) return Fail("--frames must be at least 1");
    // Written as a negated comparison so that NaN is refused too; frameTime <= 0 would be false
    // for NaN and let it through.
    if (!(options.frameTime > 0)) return Fail("--frame-time must be positive");
    // Each level before N is built by loading the game scene once, so N is bounded like the bot's levels.
    if (options.level && (*options.level < 1 || *options.level > MAX_LEVEL))
        return Fail("--level must be from 1 to " + std::to_string(MAX_LEVEL) + " (got " +
                    std::to_string(*options.level) + ")");
    // Set through a static call, so it stays in force after this object is gone; it follows the
    // folder check and comes before the configuration is loaded.
    platform::ContentRoot::Set(options.contentRoot);
    if (!QELSDK::QELSDKConfig::Load())
        return Fail(std::string("the SDK configuration resource '") +
                    QELSDK::QELSDKConfig::CONFIG_RESOURCES_PATH +
                    "' is missing or malformed (see the error above)");
    return OK;
}

int HeadlessRun::LoadInputScript(std::unique_ptr<platform::ScriptedInput>& script) {
    // No script is not an error: the pointer stays null and the runtime is built without input.
    if (options.inputScript.empty()) return OK;
    script = platform::ScriptedInput::Load(options.inputScript);
    if (!script) return Fail("bad input script: " + options.inputScript.string() + " (see the error above)");
    return OK;
}

int HeadlessRun::OpenProgress(Progress& progress) {
    // On this path no folder is locked, so progress.lock stays null.
    if (options.level) return BuildProgress(progress);
    const std::filesystem::path folder = platform::Application::ResolveDataFolder();
    // The attempt has three outcomes, tested in order: a failure text, no lock because another run
    // holds it, or the lock. Testing the lock first would report a failed attempt as a folder in
    // use.
    auto attempt = platform::DataFolderLock::Acquire(folder);
    if (!attempt.failure.empty())
        return Fail("cannot keep progress in " + folder.string() + ": " + attempt.failure);
    if (!attempt.lock)
        return Fail("the data folder is in use by another run (pid " +
                    (attempt.holder != 0 ? std::to_string(attempt.holder) : std::string("unknown")) + ")");
    // The caller's Progress owns the lock from here on, and it is taken before the prefs file is
    // opened for writing.
    progress.lock = std::move(attempt.lock);
    std::string failure;
    progress.store = platform::PrefsStore::OpenWritable(platform::Application::PrefsFile(), failure);
    if (!progress.store)
        return Fail("cannot keep progress in " + folder.string() + ": prefs file " + failure);
    return OK;
}

int HeadlessRun::CheckStartScene(platform::SceneManager& scenes) {
    const int sceneCount = scenes.SceneCountInBuildSettings();
    // With 3 scenes in the build list, 0 to 2 pass, while -1 and 3 are refused.
    if (options.startScene >= 0 && options.startScene < sceneCount) return OK;
    return Fail("unknown scene index " + std::to_string(options.startScene) + " (the build list has " +
                std::to_string(sceneCount) + " scenes)");
}

int HeadlessRun::CheckStartScene() {
    // Gets neither input nor store, and is destroyed on return, before the caller builds anything
    // else.
    platform::GameRuntime runtime({options.contentRoot, true, options.seed, nullptr, false, nullptr});
    return CheckStartScene(runtime.Scenes());
}

int HeadlessRun::BuildProgress(Progress& progress) {
    // Checked before the earlier levels are played through, so a bad index fails early and with
    // its own message.
    if (const int status = CheckStartScene(); status != OK) return status;
    WinnerProgress winner(options.contentRoot, options.seed, options.startScene);
    if (std::string error; !winner.AdvanceTo(*options.level, error))
        return Fail("--level " + std::to_string(*options.level) + ": " + error);
    progress.store = platform::PrefsStore::InMemory(winner.Values());
    return OK;
}

int HeadlessRun::StartScene(platform::GameRuntime& runtime) {
    platform::SceneManager& scenes = runtime.Scenes();
    scenes.LoadScene(options.startScene);
    // The load is judged by the active scene index after one stepped frame, not straight after the
    // request.
    runtime.GetEngine().StepFrames(1, options.frameTime);
    if (scenes.ActiveSceneBuildIndex() == options.startScene) return OK;
    return Fail("scene " + std::to_string(options.startScene) + " could not be loaded (see the error above)");
}

int HeadlessRun::Run() {
    if (const int status = ValidateOptions(); status != OK) return status;
    std::unique_ptr<platform::ScriptedInput> input;
    if (const int status = LoadInputScript(input); status != OK) return status;
    // Must come before Play, because OpenProgress resolves the data folder there.
    if (!options.dataFolder.empty()) platform::Application::SetDataFolderOverride(options.dataFolder);
    return Play(std::move(input));
}

int HeadlessRun::Play(std::unique_ptr<platform::ScriptedInput> input) {
    // Declared before the runtime and so destroyed after it: the folder lock is held until the
    // runtime that received the store is gone.
    Progress progress;
    if (const int status = OpenProgress(progress); status != OK) return status;
    platform::GameRuntime runtime(
        {options.contentRoot, false, options.seed, std::move(input), false, std::move(progress.store)});
    platform::SceneManager& scenes = runtime.Scenes();
    if (const int status = CheckStartScene(scenes); status != OK) return status;

    // Built before the start scene is loaded, so that it is in place for the first frame.
    EventPrinter printer(scenes, out);
    if (const int status = StartScene(runtime); status != OK) return status;
    // StartScene has already run one of the requested frames: 600 means 1 there and 599 here, and
    // 1 leaves none.
    runtime.GetEngine().StepFrames(options.frames - 1, options.frameTime);
    return ReportRunEnd(printer);
}

int HeadlessRun::ReportRunEnd(EventPrinter& printer) {
    // Play moved the store into the runtime, so it is reached through Prefs, and the runtime must
    // still be alive.
    platform::PrefsStore& store = platform::Prefs::Store();
    store.Save();
    // Only meaningful after Save: what is still pending now was not committed.
    const bool saved = !store.HasPending();
    // The line is printed even when saving failed, with saved=false added; a key without a stored
    // value shows as level 1 or as 0.
    printer.Print("run-end", "level=" + std::to_string(store.StoredInt("Level", 1)) +
                                 " playTimesCount=" + std::to_string(store.StoredInt("playTimesCount", 0)) +
                                 " loseTimesCount=" + std::to_string(store.StoredInt("loseTimesCount", 0)) +
                                 " Coin=" + std::to_string(store.StoredInt("Coin", 0)) +
                                 " Gem=" + std::to_string(store.StoredInt("Gem", 0)) + " Cash=" +
                                 std::to_string(store.StoredInt("Cash", 0)) + (saved ? "" : " saved=false"));
    return saved ? OK : PROGRESS_NOT_SAVED;
}

} // namespace gatecrash

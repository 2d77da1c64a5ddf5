/*
 * Builds the stored values of a player who has won earlier levels by playing out each win in a
 * short-lived runtime. AdvanceTo repeats WinStoredLevel, which seeds a runtime with the values so
 * far, reports the win and takes the resulting values back for the next round.
 */
#include "app/WinnerProgress.h"

#include "flow/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/input/InputBackend.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/runtime/GameRuntime.h"
#include "platform/scene/SceneManager.h"

namespace gatecrash {

namespace {
// The start-up scene loads the game scene within a few frames; more means it never will.
constexpr int MAX_LOAD_FRAMES = 30;
} // namespace

WinnerProgress::WinnerProgress(std::filesystem::path contentRoot, std::int32_t seed, int startScene)
    : contentRoot(std::move(contentRoot)), seed(seed), startScene(startScene) {}

// A value of another type yields the fallback just as a missing key does.
int WinnerProgress::StoredInt(const platform::PrefsValues& values, std::string_view key, int fallback) {
    const auto found = values.find(key);
    const int* value = found == values.end() ? nullptr : std::get_if<int>(&found->second);
    return value ? *value : fallback;
}

bool WinnerProgress::AdvanceTo(int level, std::string& error) {
    // The stored level is read again after each win, so the loop depends on the win raising it.
    // With nothing stored the level counts as 1.
    while (StoredInt(values, LevelManager::LEVEL_KEY, 1) < level)
        if (!WinStoredLevel(error)) return false;
    return true;
}

bool WinnerProgress::WinStoredLevel(std::string& error) {
    platform::GameRuntime runtime(
        {contentRoot, true, seed, nullptr, false, platform::PrefsStore::InMemory(values)});
    platform::Engine& engine = runtime.GetEngine();
    runtime.Scenes().LoadScene(startScene);
    int frame = 0;
    // Stops as soon as a LevelManager exists, and after at most 30 frames.
    while (!LevelManager::inst() && frame++ < MAX_LOAD_FRAMES)
        engine.StepFrames(1);
    if (!LevelManager::inst()) {
        error = "no game scene (with a LevelManager) was loaded from scene " + std::to_string(startScene);
        return false;
    }
    // Components subscribe their commit handlers before their first frame.
    engine.StepFrames(1);
    LevelManager::inst()->OnLevelFinished();
    engine.StepFrames(1);
    // Taken before the runtime is destroyed on return; a failed load returns earlier and leaves
    // the progress unchanged.
    values = engine.Service<platform::PrefsStore>().Values();
    return true;
}

} // namespace gatecrash

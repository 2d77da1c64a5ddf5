#pragma once

#include "platform/prefs/PrefsValue.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace gatecrash {

// The progress of a player who won every level before a given one, built in memory: for each level an
// engine of its own loads the game scene from the progress so far and reports the win, so the level number
// and every stored road, gate and random position move exactly as those wins commit them. `--level` and the
// bot build it the same way from the same seed, so a bot's level replays with `--level`. No engine is left
// running between calls, so the caller's engines meet no surviving scene object of it.
class WinnerProgress {
public:
    WinnerProgress(std::filesystem::path contentRoot, std::int32_t seed, int startScene);

    // Wins levels until `level` is the stored level; never goes back. False, with `error` set, when the game
    // scene cannot be reached.
    bool AdvanceTo(int level, std::string& error);
    const platform::PrefsValues& Values() const { return values; }
    // The int stored under `key` in `values`, or `fallback` when there is none.
    static int StoredInt(const platform::PrefsValues& values, std::string_view key, int fallback);

private:
    bool WinStoredLevel(std::string& error);

    std::filesystem::path contentRoot;
    std::int32_t seed;
    int startScene;
    platform::PrefsValues values;
};

} // namespace gatecrash

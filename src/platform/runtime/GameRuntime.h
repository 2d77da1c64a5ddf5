#pragma once

#include "platform/prefs/PrefsValue.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace gatecrash::platform {

class Engine;
class InputBackend;
class SceneManager;

// An engine with every engine module installed, as the game runs it: prefs on a file in the data folder (or
// in memory), scene loading and asset bundles from a content folder, physics, tweens, input from a backend
// and the device hooks (recording stand-ins where no device exists).
class GameRuntime {
public:
    struct Options {
        std::filesystem::path contentRoot;
        // Keeps the prefs in memory instead of the data folder's prefs file.
        bool inMemoryPrefs = false;
        std::int32_t seed = 0;
        // Null: no input device.
        std::unique_ptr<InputBackend> input;
        // What an in-memory store starts with.
        PrefsValues prefs;
    };

    explicit GameRuntime(Options options);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    Engine& GetEngine() { return *engine; }
    SceneManager& Scenes();

private:
    std::unique_ptr<Engine> engine;
};

} // namespace gatecrash::platform

#pragma once

#include "app/HeadlessRun.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace gatecrash {

namespace platform {
class Engine;
class GameWindow;
class InputBackend;
class Renderer;
class ScriptedInput;
class SdlInputBackend;
} // namespace platform

// The drawn modes of the game: windowed play (the default), a screenshot after N frames of scripted input
// drawn offscreen, and frame statistics over N frames of autoplay drawn offscreen. The offscreen modes keep
// progress in memory, so they never touch the player's saved game, and need no display server.
class RenderedRun {
public:
    struct Settings {
        std::filesystem::path screenshot;
        int benchFrames = 0;
        int width = 1280;
        int height = 720;
        std::filesystem::path record; // windowed play: where the session's input script goes
    };

    // Exit code when there is no way to draw (no display, no GL context, no font); bad input answers
    // HeadlessRun::BAD_INPUT.
    static constexpr int RENDER_FAILED = 3;

    // --screenshot, --bench-frames, --width and --height.
    static void AddOptions(CLI::App& app, Settings& settings);
    // Whether the options ask for a drawn mode even when --headless is given.
    static bool Offscreen(const Settings& settings) {
        return !settings.screenshot.empty() || settings.benchFrames > 0;
    }

    RenderedRun(HeadlessRun::Options play, Settings settings, std::ostream& out, std::ostream& err);
    ~RenderedRun();
    int Run();

private:
    int Fail(int status, const std::string& message);
    int Validate();
    std::unique_ptr<platform::InputBackend> MakeInput(const platform::GameWindow& window);
    int Play(platform::GameWindow& window, std::unique_ptr<platform::InputBackend> input);
    int Drive(platform::Engine& engine, platform::Renderer& renderer, platform::GameWindow& window);
    int TakeScreenshot(platform::Engine& engine, platform::Renderer& renderer);
    int Bench(platform::Engine& engine, platform::Renderer& renderer);

    HeadlessRun::Options play;
    HeadlessRun headless; // the checks and start-up steps shared with headless play
    Settings settings;
    std::unique_ptr<platform::ScriptedInput> script;
    std::ofstream recording;
    platform::SdlInputBackend* windowInput = nullptr;
    // What a recorder in front of it passes on (the window's input, with a replayed script); owned here while
    // the recorder is what the game polls.
    std::unique_ptr<platform::InputBackend> recordedInput;
    std::ostream& out;
    std::ostream& err;
};

} // namespace gatecrash

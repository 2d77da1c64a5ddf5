#pragma once

#include <SDL2/SDL_events.h>

#include <cstdint>

namespace gatecrash::platform {

class Engine;
class GameWindow;
class InputSystem;
class SdlInputBackend;

// Drives the engine from real time in a window: each turn takes the window's events, matches the screen
// size to the framebuffer, runs one frame of the measured length, shows it and, when the game set a target
// frame rate, waits out the rest of the frame. While the window has lost focus or is minimised no frames run
// and no time passes; AppFocus hears of each change, so the game can show its pause menu.
class WindowLoop {
public:
    WindowLoop(GameWindow& window, Engine& engine, SdlInputBackend& input)
        : window(window), engine(engine), input(input) {}

    // Plays until the window is closed.
    void Run();
    // A window event changes the pause or ends the loop; anything else goes to the input. False: quit.
    bool Handle(const SDL_Event& event);
    bool Paused() const { return paused; }

private:
    static constexpr int PAUSED_WAIT_MS = 100;
    void HandleWindow(const SDL_WindowEvent& event);
    void SetPaused(bool value);
    void SyncScreenSize(InputSystem& screen);
    void Pace(std::uint64_t frameStart) const;

    GameWindow& window;
    Engine& engine;
    SdlInputBackend& input;
    bool paused = false;
};

} // namespace gatecrash::platform

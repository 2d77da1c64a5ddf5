/*
 * Runs the game in real time on the calling thread until a quit or close event arrives. Each turn
 * of Run drains the event queue through Handle, which keeps this window's events and passes the
 * rest to the input backend, then plays one frame and paces it. The paused flag, changed only
 * through SetPaused, decides whether a turn plays a frame or just waits.
 */
#include "platform/window/WindowLoop.h"

#include "platform/core/Engine.h"
#include "platform/device/AppFocus.h"
#include "platform/input/InputSystem.h"
#include "platform/window/GameWindow.h"
#include "platform/window/SdlInputBackend.h"

#include <SDL2/SDL_timer.h>

namespace gatecrash::platform {

void WindowLoop::Run() {
    InputSystem& screen = InputSystem::Install(engine);
    std::uint64_t last = SDL_GetPerformanceCounter();
    for (;;) {
        SDL_Event event;
        // The queue is emptied before the frame so that the frame sees all input that has arrived.
        while (SDL_PollEvent(&event))
            if (!Handle(event)) return;
        if (paused) {
            // With a null event SDL leaves the arriving event in the queue, so the next turn's
            // poll still handles it.
            SDL_WaitEventTimeout(nullptr, PAUSED_WAIT_MS);
            // The paused stretch is not played.
            last = SDL_GetPerformanceCounter();
            continue;
        }
        SyncScreenSize(screen);
        const std::uint64_t now = SDL_GetPerformanceCounter();
        engine.Frame(static_cast<float>(static_cast<double>(now - last) /
                                        static_cast<double>(SDL_GetPerformanceFrequency())));
        // Counted from before the frame, so its work, the swap and the wait all go into the next
        // frame's length.
        last = now;
        window.Swap();
        Pace(now);
    }
}

bool WindowLoop::Handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) return false;
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == window.Id()) {
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
        HandleWindow(event.window);
        return true;
    }
    input.Handle(event);
    return true;
}

void WindowLoop::HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        SetPaused(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        SetPaused(false);
        break;
    default:
        break;
    }
}

void WindowLoop::SetPaused(bool value) {
    // Losing focus and being minimised can both arrive for one change; AppFocus hears of it once.
    if (paused == value) return;
    paused = value;
    AppFocus::Report(!paused);
}

void WindowLoop::SyncScreenSize(InputSystem& screen) {
    const GameWindow::Size size = window.DrawableSize();
    if (screen.ScreenWidth() != size.width || screen.ScreenHeight() != size.height)
        screen.SetScreenSize(size.width, size.height);
}

void WindowLoop::Pace(std::uint64_t frameStart) const {
    const int target = engine.GetTime().targetFrameRate;
    if (target <= 0) return;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    const double remaining = 1.0 / target - spent;
    // Truncated to whole milliseconds: at target 60 with 10 ms spent, 6.67 ms remain and the delay
    // is 6. The check also keeps a negative value out of the unsigned cast.
    if (remaining > 0) SDL_Delay(static_cast<Uint32>(remaining * 1000.0));
}

} // namespace gatecrash::platform

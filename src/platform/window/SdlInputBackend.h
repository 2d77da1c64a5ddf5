#pragma once

#include "platform/input/InputBackend.h"

#include <SDL2/SDL_events.h>

#include <optional>

namespace gatecrash::platform {

class GameWindow;

// Turns SDL events into the engine's input: the mouse and the first finger on a touch screen drive the one
// pointer (screen pixels, origin bottom left), keys and typed text pass as they come. The window loop hands
// it the events; the input module polls them once per frame.
class SdlInputBackend : public InputBackend {
public:
    explicit SdlInputBackend(const GameWindow& window) : window(window) {}

    // Takes the event when it is input; answers whether it was.
    bool Handle(const SDL_Event& event);
    void Poll(const TimeState& time, std::vector<InputEvent>& out) override;

    static std::optional<KeyCode> KeyFromSdl(SDL_Keycode key);

private:
    Vector2 FromWindow(int x, int y) const;
    Vector2 FromTouch(float x, float y) const;
    bool HandleFinger(const SDL_TouchFingerEvent& finger, Uint32 type);
    bool HandleKey(const SDL_KeyboardEvent& key);

    const GameWindow& window;
    std::vector<InputEvent> pending;
    std::optional<SDL_FingerID> finger;
};

} // namespace gatecrash::platform

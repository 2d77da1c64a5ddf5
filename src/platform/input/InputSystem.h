#pragma once

#include "platform/input/InputBackend.h"
#include "platform/input/InputEvent.h"

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gatecrash::platform {

class Engine;
struct TimeState;

// The engine's input module: polls its backend in the input phase and keeps this frame's pointer and key
// state. "This frame" flags hold from the input phase until the next frame begins (they read clear during the
// physics steps that open it), so a press is seen in exactly one frame. Also holds the screen size.
class InputSystem {
public:
    static constexpr int DEFAULT_SCREEN_WIDTH = 1280;
    static constexpr int DEFAULT_SCREEN_HEIGHT = 720;

    // Adds the service and its frame hooks once; later calls answer the installed one.
    static InputSystem& Install(Engine& engine);
    explicit InputSystem(const TimeState& time) : time(time) {}

    // Null: no device (nothing is ever pressed).
    void SetBackend(std::unique_ptr<InputBackend> source);
    InputBackend* Backend() const { return backend.get(); }

    bool PointerDown() const { return pointerDown && ThisFrame(); }
    bool PointerUp() const { return pointerUp && ThisFrame(); }
    bool PointerHeld() const { return pointerHeld; }
    Vector2 PointerPosition() const { return pointerPosition; }
    bool KeyDown(KeyCode key) const { return keysDown.test(Index(key)) && ThisFrame(); }
    bool KeyUp(KeyCode key) const { return keysUp.test(Index(key)) && ThisFrame(); }
    bool KeyHeld(KeyCode key) const { return keysHeld.test(Index(key)); }
    // Characters typed this frame; Backspace adds '\b' and Return adds '\n'.
    std::string_view InputString() const {
        return ThisFrame() ? std::string_view(inputString) : std::string_view();
    }
    // This frame's events in the order they happened (the UI dispatches pointer events from them).
    const std::vector<InputEvent>& FrameEvents() const { return frameEvents; }

    int ScreenWidth() const { return screenWidth; }
    int ScreenHeight() const { return screenHeight; }
    // Throws std::invalid_argument unless both are at least 1.
    void SetScreenSize(int width, int height);
    // The screen's edges that a notch, rounded corners or system bars may hide, in pixels; zero on a desktop.
    // They hold across screen size changes.
    struct Insets {
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    const Insets& SafeInsets() const { return safeInsets; }
    void SetSafeInsets(const Insets& insets) { safeInsets = insets; }

private:
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
    bool ThisFrame() const;
    void Poll();
    void Apply(const InputEvent& event);
    void ApplyKey(const InputEvent& event);

    const TimeState& time;
    std::uint64_t polledFrame = 0;
    std::unique_ptr<InputBackend> backend;
    std::vector<InputEvent> frameEvents;
    bool pointerDown = false;
    bool pointerUp = false;
    bool pointerHeld = false;
    Vector2 pointerPosition;
    std::bitset<KEY_CODE_COUNT> keysDown;
    std::bitset<KEY_CODE_COUNT> keysUp;
    std::bitset<KEY_CODE_COUNT> keysHeld;
    std::string inputString;
    int screenWidth = DEFAULT_SCREEN_WIDTH;
    int screenHeight = DEFAULT_SCREEN_HEIGHT;
    Insets safeInsets;
};

} // namespace gatecrash::platform

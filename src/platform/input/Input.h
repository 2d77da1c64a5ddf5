#pragma once

#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

#include <string_view>

namespace gatecrash::platform {

// The current engine's input, as gameplay code reads it. An engine without an input module gets one (with no
// device) on first use.
class Input {
public:
    static InputSystem& System();

    // The primary pointer (mouse button or touch) went down / up this frame, or is held.
    static bool GetPointerDown() { return System().PointerDown(); }
    static bool GetPointerUp() { return System().PointerUp(); }
    static bool GetPointer() { return System().PointerHeld(); }
    // Screen pixels, origin at the bottom left.
    static Vector2 PointerPosition() { return System().PointerPosition(); }

    static bool GetKeyDown(KeyCode key) { return System().KeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return System().KeyUp(key); }
    static bool GetKey(KeyCode key) { return System().KeyHeld(key); }
    static std::string_view InputString() { return System().InputString(); }

    static int ScreenWidth() { return System().ScreenWidth(); }
    static int ScreenHeight() { return System().ScreenHeight(); }
    static void SetScreenSize(int width, int height) { System().SetScreenSize(width, height); }
};

} // namespace gatecrash::platform

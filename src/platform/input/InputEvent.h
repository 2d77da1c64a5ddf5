#pragma once

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

#include <string>

namespace gatecrash::platform {

enum class InputEventKind { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Text };

// One thing a device reported. Pointer positions are screen pixels with the origin at the bottom left; mouse
// and touch alike drive the one primary pointer.
struct InputEvent {
    InputEventKind kind = InputEventKind::PointerMove;
    Vector2 position;
    // A pointer release without a position happens where the pointer already is.
    bool hasPosition = true;
    KeyCode key = KeyCode::None;
    std::string text; // characters typed (UTF-8)

    static InputEvent Pointer(InputEventKind kind, Vector2 position) {
        return {kind, position, true, {}, {}};
    }
    static InputEvent Release() { return {InputEventKind::PointerUp, {}, false, {}, {}}; }
    static InputEvent Key(InputEventKind kind, KeyCode key) { return {kind, {}, false, key, {}}; }
    static InputEvent Typed(std::string text) {
        return {InputEventKind::Text, {}, false, {}, std::move(text)};
    }
};

} // namespace gatecrash::platform

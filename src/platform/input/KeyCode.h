#pragma once

#include <optional>
#include <string_view>

namespace gatecrash::platform {

// Keyboard keys the game and the input backends know. Values are contiguous so key state fits a bitset.
enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
};

inline constexpr int KEY_CODE_COUNT = static_cast<int>(KeyCode::RightControl) + 1;

// The key's name as scripts write it ("W", "Space", "Alpha1", "Left"); matching ignores case.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
std::string_view KeyCodeName(KeyCode key);

} // namespace gatecrash::platform

/*
 * Translates between key values and names through one table indexed by the enum value, so both
 * directions share the same spelling.
 */
#include "platform/input/KeyCode.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace gatecrash::platform {
namespace {

constexpr std::array<std::string_view, KEY_CODE_COUNT> NAMES = {
    "None",      "A",         "B",          "C",           "D",
    "E",         "F",         "G",          "H",           "I",
    "J",         "K",         "L",          "M",           "N",
    "O",         "P",         "Q",          "R",           "S",
    "T",         "U",         "V",          "W",           "X",
    "Y",         "Z",         "Alpha0",     "Alpha1",      "Alpha2",
    "Alpha3",    "Alpha4",    "Alpha5",     "Alpha6",      "Alpha7",
    "Alpha8",    "Alpha9",    "Space",      "Return",      "Escape",
    "Backspace", "Tab",       "Left",       "Right",       "Up",
    "Down",      "LeftShift", "RightShift", "LeftControl", "RightControl",
};
// Too few names would leave empty entries at the end and fail here; too many would not fit the
// array. Order in the middle must be kept by hand.
static_assert(NAMES.back() == "RightControl", "one name per key, in enum order");

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Lengths must match as well, so "left" finds Left but not LeftShift.
    return std::ranges::equal(a, b, [](char x, char y) {
        // std::tolower is undefined for negative values other than EOF, which a plain char can
        // hold; hence the casts.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // Starts at 1, so "None" is answered with nullopt like an unknown name.
    for (int i = 1; i < KEY_CODE_COUNT; ++i)
        if (SameIgnoringCase(NAMES[i], name)) return static_cast<KeyCode>(i);
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
    return NAMES[static_cast<int>(key)];
}

} // namespace gatecrash::platform

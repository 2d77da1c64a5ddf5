#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace gatecrash::platform {

// Stored next to each value; the numbers are the variant's alternative indices and are written to the file.
enum class PrefsKind { Int = 0, Float = 1, String = 2 };

using PrefsValue = std::variant<int, float, std::string>;

// Lets the maps be searched with a string_view, so a lookup never builds a key string.
struct PrefsKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

using PrefsValues = std::unordered_map<std::string, PrefsValue, PrefsKeyHash, std::equal_to<>>;
// A queued change per key: a value to write, or none for a deletion.
using PrefsChanges =
    std::unordered_map<std::string, std::optional<PrefsValue>, PrefsKeyHash, std::equal_to<>>;

} // namespace gatecrash::platform

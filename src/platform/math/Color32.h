#pragma once

#include <compare>
#include <cstdint>

namespace gatecrash::platform {

struct Color;

// 8-bit colour; ordered so it can key a sorted map.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
        : r(r), g(g), b(b), a(a) {}

    // Each channel / 255.
    Color ToColor() const;

    constexpr auto operator<=>(const Color32&) const = default;
};

} // namespace gatecrash::platform

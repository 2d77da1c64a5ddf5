#pragma once

#include <cstdint>

namespace gatecrash::platform {

inline constexpr std::uint32_t NO_TWEEN = UINT32_MAX;

// A tween slot and the generation it was handed out in; a recycled slot no longer matches old ids.
struct TweenId {
    std::uint32_t index = NO_TWEEN;
    std::uint32_t generation = 0;
};

} // namespace gatecrash::platform

#pragma once

#include "platform/math/Color.h"

namespace gatecrash::platform {

// The key's alpha is ignored; a gradient takes alpha from its alpha keys.
struct GradientColorKey {
    Color color;
    float time = 0.0f;

    constexpr bool operator==(const GradientColorKey&) const = default;
};

} // namespace gatecrash::platform

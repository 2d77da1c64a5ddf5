/*
 * Pairs an alpha value with its time on a gradient.
 */
#pragma once

namespace gatecrash::platform {

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    constexpr bool operator==(const GradientAlphaKey&) const = default;
};

} // namespace gatecrash::platform

#pragma once

#include "platform/math/Color.h"
#include "platform/math/GradientAlphaKey.h"
#include "platform/math/GradientColorKey.h"
#include "platform/math/GradientMode.h"

#include <vector>

namespace gatecrash::platform {

// Colour over t in [0, 1], from colour keys and alpha keys kept sorted by time. Default: opaque white.
class Gradient {
public:
    static constexpr int MAX_KEYS = 8;

    Gradient();

    GradientMode mode = GradientMode::Blend;

    // Throws std::invalid_argument for more than MAX_KEYS of either kind; no keys of a kind reads as white /
    // opaque.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys; }

    // Clamped to the first and last keys outside their times.
    Color Evaluate(float t) const;

private:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
};

} // namespace gatecrash::platform

/*
 * Validates, sorts and samples the colour and alpha keys of a gradient. Evaluate samples the two
 * lists separately, since their counts and times may differ, and joins the results.
 */
#include "platform/math/Gradient.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace gatecrash::platform {

namespace {

template <class Key> void SortAndCheck(std::vector<Key>& keys, const char* kind) {
    if (keys.size() > static_cast<std::size_t>(Gradient::MAX_KEYS))
        throw std::invalid_argument("Gradient takes at most " + std::to_string(Gradient::MAX_KEYS) + " " +
                                    kind + " keys, got " + std::to_string(keys.size()));
    // Stability matters for two keys at one time, which make a step: the first gives the value at
    // that time, and blending after it starts from the second.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Value at t over keys sorted by time; value(key) reads the channel(s) the keys carry.
template <class Key, class Value, class Read>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Read value) {
    if (keys.empty()) return fallback;
    const auto next = std::find_if(keys.begin(), keys.end(), [t](const Key& k) { return k.time >= t; });
    if (next == keys.end()) return value(keys.back());
    if (next == keys.begin() || mode == GradientMode::Fixed) return value(*next);
    const Key& before = *(next - 1);
    const float span = next->time - before.time;
    // With keys at 0.2 and 0.6, t = 0.3 gives f = 0.25.
    const float f = span > 0.0f ? (t - before.time) / span : 1.0f;
    return value(before) + (value(*next) - value(before)) * f;
}

} // namespace

Gradient::Gradient()
    : colorKeys{{Color::White(), 0.0f}, {Color::White(), 1.0f}}, alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

void Gradient::SetKeys(std::vector<GradientColorKey> newColorKeys,
                       std::vector<GradientAlphaKey> newAlphaKeys) {
    // Both lists are checked before either is stored, so a throw leaves the gradient unchanged.
    SortAndCheck(newColorKeys, "colour");
    SortAndCheck(newAlphaKeys, "alpha");
    colorKeys = std::move(newColorKeys);
    alphaKeys = std::move(newAlphaKeys);
}

Color Gradient::Evaluate(float t) const {
    Color c = Sample(colorKeys, t, mode, Color::White(), [](const GradientColorKey& k) { return k.color; });
    // Replaces the alpha that came along from the colour keys.
    c.a = Sample(alphaKeys, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

} // namespace gatecrash::platform

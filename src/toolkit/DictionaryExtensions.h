#pragma once

#include "platform/math/Color32.h"

#include <map>

namespace gatecrash {

// Colour look-up in a colour-keyed map, matching keys within a per-channel tolerance.
class DictionaryExtensions {
public:
    static constexpr int DEFAULT_COLOR_DIFF = 5;

    static bool ContainsColor(const std::map<platform::Color32, int>& dictionary,
                              const platform::Color32& color, int diff = DEFAULT_COLOR_DIFF);
    // similarColor: color itself when it is a key, else the first similar key in key order, else opaque
    // black.
    static bool ContainsColor(const std::map<platform::Color32, int>& dictionary,
                              const platform::Color32& color, platform::Color32& similarColor,
                              int diff = DEFAULT_COLOR_DIFF);
};

} // namespace gatecrash

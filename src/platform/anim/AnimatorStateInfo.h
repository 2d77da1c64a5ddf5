#pragma once

#include <string>
#include <string_view>

namespace gatecrash::platform {

// What a layer is playing. normalizedTime counts clip passes (1.5 = half-way through the second pass).
struct AnimatorStateInfo {
    std::string name;     // empty when the layer has no state
    std::string fullPath; // "<layer>.<state>"
    float normalizedTime = 0;
    float length = 0;
    float speed = 1;
    bool loop = false;

    // Accepts the state's name or its full path.
    bool IsName(std::string_view stateName) const {
        return !name.empty() && (stateName == name || stateName == fullPath);
    }
};

} // namespace gatecrash::platform

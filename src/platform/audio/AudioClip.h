#pragma once

#include <string>
#include <vector>

namespace gatecrash::platform {

// A mono sound at the mixer's sample rate, samples in [-1, 1], with the volume it plays at by default.
struct AudioClip {
    std::string name;
    std::vector<float> samples;
    float volume = 1;
    bool loop = false;
};

} // namespace gatecrash::platform

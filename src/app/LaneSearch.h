#pragma once

#include "platform/math/Bounds.h"

#include <vector>

namespace gatecrash {

// The lane a body that runs forward (+Z) at a fixed speed and steers sideways at a fixed speed should take
// through the next stretch of road: a search over a grid of lanes and slices ahead, where a cell touched by a
// killing collider is closed and a cell with a pickup pays, and a step to the next slice may move one lane.
class LaneSearch {
public:
    struct Body {
        float x = 0;
        float z = 0;
        float forwardSpeed = 5;
        float sideSpeed = 3;
        float halfWidth = 3; // the body's X band
        float radius = 0.5f;
    };

    // The X to steer to now.
    float NextX(const Body& body, const std::vector<platform::Bounds>& deadly,
                const std::vector<platform::Vector3>& pickups);

    static constexpr float LOOKAHEAD = 14;
    static constexpr int SLICES = 28;

private:
    std::vector<float> cost;
    std::vector<char> closed;
};

} // namespace gatecrash

#pragma once

#include "platform/math/Bounds.h"

#include <vector>

namespace gatecrash {

// The lane a body that runs forward (+Z) at a fixed speed and steers sideways at a fixed speed should take
// through the next stretch of road: a search over a grid of lanes and slices ahead, where a cell touched by a
// killing collider is closed and a cell with a pickup pays. A slice is as long as the body runs while it
// steers across one lane, so a step to the next slice may move one lane.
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

    // How far ahead the search looks: this long at the body's speed, so that it sees the next row of
    // obstacles before it commits to a side of this one.
    static constexpr float LOOKAHEAD_SECONDS = 5;
    static constexpr float LANE_STEP = 0.25f;
    // Steering lags its target, so the search counts on a little less than the full sideways speed.
    static constexpr float SIDE_SPEED_SHARE = 0.95f;
    static float Lookahead(const Body& body) { return body.forwardSpeed * LOOKAHEAD_SECONDS; }

private:
    std::vector<float> cost;
    std::vector<char> closed;
};

} // namespace gatecrash

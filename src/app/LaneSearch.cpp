#include "app/LaneSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gatecrash {

namespace {
constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float PICKUP_REWARD = 1;
// A pickup is taken this far beside the body's side.
constexpr float PICKUP_REACH = 0.3f;
// Keeps the body near its own lane when nothing else matters.
constexpr float MOVE_COST = 0.01f;
// Room kept between the body and a closed cell, for steering that lags its plan.
constexpr float MARGIN = 0.1f;
} // namespace

float LaneSearch::NextX(const Body& body, const std::vector<platform::Bounds>& deadly,
                        const std::vector<platform::Vector3>& pickups) {
    const float sliceLength = LANE_STEP * body.forwardSpeed / (body.sideSpeed * SIDE_SPEED_SHARE);
    const int slices = std::max(2, static_cast<int>(std::ceil(Lookahead(body) / sliceLength)));
    const float edge = body.halfWidth - 0.05f;
    const int lanes = static_cast<int>(std::floor(2 * edge / LANE_STEP)) + 1;
    const auto laneX = [&](int lane) { return -edge + static_cast<float>(lane) * LANE_STEP; };
    constexpr int reach = 1;
    closed.assign(static_cast<std::size_t>(slices * lanes), 0);
    cost.assign(static_cast<std::size_t>(slices * lanes), 0);
    // Every cell of slices overlapping [zMin, zMax] (widened by the body) and lanes strictly within
    // `halfWidth` of `x`.
    const auto forCells = [&](float zMin, float zMax, float x, float halfWidth, auto&& visit) {
        const int s0 = std::max(
            0, static_cast<int>(std::floor((zMin - body.z - sliceLength - body.radius) / sliceLength)) + 1);
        const int s1 = std::min(slices - 1,
                                static_cast<int>(std::ceil((zMax - body.z + body.radius) / sliceLength)) - 1);
        const int l0 = std::max(0, static_cast<int>(std::floor((x - halfWidth + edge) / LANE_STEP)) + 1);
        const int l1 =
            std::min(lanes - 1, static_cast<int>(std::ceil((x + halfWidth + edge) / LANE_STEP)) - 1);
        for (int s = s0; s <= s1; ++s)
            for (int l = l0; l <= l1; ++l)
                visit(static_cast<std::size_t>(s * lanes + l));
    };
    for (const platform::Bounds& b : deadly)
        forCells(b.Min().z, b.Max().z, b.center.x, b.extents.x + body.radius + MARGIN,
                 [this](std::size_t cell) { closed[cell] = 1; });
    for (const platform::Vector3& p : pickups)
        forCells(p.z, p.z, p.x, body.radius + PICKUP_REACH,
                 [this](std::size_t cell) { cost[cell] -= PICKUP_REWARD; });
    // Best cost from each cell to the end of the stretch.
    for (int s = slices - 1; s >= 0; --s)
        for (int l = 0; l < lanes; ++l) {
            float& c = cost[static_cast<std::size_t>(s * lanes + l)];
            if (closed[static_cast<std::size_t>(s * lanes + l)]) {
                c = INF;
                continue;
            }
            if (s == slices - 1) continue;
            float best = INF;
            for (int n = std::max(0, l - reach); n <= std::min(lanes - 1, l + reach); ++n)
                best = std::min(best, cost[static_cast<std::size_t>((s + 1) * lanes + n)] +
                                          MOVE_COST * static_cast<float>(std::abs(n - l)));
            c += best;
        }
    // From the body's lane, the best lane of the next slice; when every way is closed, the least bad.
    const int here = std::clamp(static_cast<int>(std::lround((body.x + edge) / LANE_STEP)), 0, lanes - 1);
    int target = here;
    float best = INF;
    for (int n = std::max(0, here - 2 * reach); n <= std::min(lanes - 1, here + 2 * reach); ++n) {
        const float c =
            cost[static_cast<std::size_t>(lanes + n)] + MOVE_COST * static_cast<float>(std::abs(n - here));
        if (c < best) {
            best = c;
            target = n;
        }
    }
    if (best == INF) {
        // Nothing open within reach: head for the lane that stays open furthest.
        int longest = -1;
        for (int l = 0; l < lanes; ++l) {
            int s = 0;
            while (s < slices && !closed[static_cast<std::size_t>(s * lanes + l)])
                ++s;
            if (s > longest) {
                longest = s;
                target = l;
            }
        }
    }
    return laneX(target);
}

} // namespace gatecrash

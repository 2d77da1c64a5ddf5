#pragma once

#include "platform/math/Vector2.h"

namespace gatecrash::platform {

// Screen or texture rectangle from its lower-left corner (x, y).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Includes the lower edges and excludes the upper ones, so tiled rects never share a point.
    constexpr bool Contains(const Vector2& p) const {
        return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax();
    }
    constexpr bool operator==(const Rect& o) const = default;
};

} // namespace gatecrash::platform

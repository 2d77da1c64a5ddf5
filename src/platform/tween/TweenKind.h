#pragma once

#include <cstdint>

namespace gatecrash::platform {

// What a tween slot animates, and so how its start and end values combine.
enum class TweenKind : std::uint8_t {
    Float,
    Vector2,
    Vector3,
    Color,
    Quaternion,   // shortest-way rotation
    AxisAddWorld, // start rotation, then Euler angles added about world axes
    AxisAddLocal, // start rotation, then Euler angles added about own axes
    Punch,        // start vector, punch vector: oscillates and returns to the start
    Callback,     // no value; its completion is the callback (sequence callbacks)
    Sequence,     // drives the tweens it holds
};

} // namespace gatecrash::platform

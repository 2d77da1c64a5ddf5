#pragma once

namespace gatecrash::platform {

// Axes a rigid body may not move along or turn about (world axes), as a bit set.
enum class RigidBodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
    return static_cast<RigidBodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr RigidBodyConstraints operator&(RigidBodyConstraints a, RigidBodyConstraints b) {
    return static_cast<RigidBodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}

// True when every flag of `flags` is set in `set`.
constexpr bool HasConstraints(RigidBodyConstraints set, RigidBodyConstraints flags) {
    return (set & flags) == flags;
}

} // namespace gatecrash::platform

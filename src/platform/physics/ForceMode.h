#pragma once

namespace gatecrash::platform {

// How RigidBody::AddForce reads its vector (values as the familiar engine API numbers them).
enum class ForceMode {
    Force = 0,          // newtons, spread over the next step (mass-dependent)
    Impulse = 1,        // instant change of momentum (mass-dependent)
    VelocityChange = 2, // instant change of velocity (ignores mass)
    Acceleration = 5,   // spread over the next step (ignores mass)
};

} // namespace gatecrash::platform

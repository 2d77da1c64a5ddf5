#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace gatecrash::platform {

// One live particle, as a renderer reads it.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float remainingLifetime = 0;
    float startLifetime = 0;
    float size = 1;
    Color color = Color::White();
};

} // namespace gatecrash::platform

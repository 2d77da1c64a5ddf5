#pragma once

namespace gatecrash::platform {

// Blend: linear between neighbouring keys. Fixed: each time takes the colour of the first key at or after it.
enum class GradientMode { Blend = 0, Fixed = 1 };

} // namespace gatecrash::platform

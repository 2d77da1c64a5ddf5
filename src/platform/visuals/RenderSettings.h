#pragma once

#include "platform/math/Color.h"

namespace gatecrash::platform {

class Engine;

// Scene-wide lighting for the renderer, one per engine.
class RenderSettings {
public:
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};

    // The current engine's settings, added on first use.
    static RenderSettings& Current();
    static RenderSettings& Of(Engine& engine);
};

} // namespace gatecrash::platform

/*
 * Looks up the lighting settings among an engine's services and adds a default instance on the
 * first request, which later calls share.
 */
#include "platform/visuals/RenderSettings.h"

#include "platform/core/Engine.h"

#include <memory>

namespace gatecrash::platform {

RenderSettings& RenderSettings::Current() {
    return Of(Engine::Current());
}

RenderSettings& RenderSettings::Of(Engine& engine) {
    if (RenderSettings* settings = engine.TryService<RenderSettings>()) return *settings;
    return engine.AddService(std::make_unique<RenderSettings>());
}

} // namespace gatecrash::platform

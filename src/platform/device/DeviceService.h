#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <memory>
#include <string>

namespace gatecrash::platform {

// Device hooks live on the engine as services keyed by their interface; a replacement wins over an earlier
// one.
template <class Interface> Interface& InstallDevice(Engine& engine, std::unique_ptr<Interface> device) {
    return engine.AddService<Interface>(std::move(device));
}

// The current engine's device, or a recording default installed on first use.
template <class Interface, class Default> Interface& CurrentDevice(const char* what) {
    Engine& engine = Engine::Current();
    if (Interface* device = engine.TryService<Interface>()) return *device;
    Log::Debug(std::string("No ") + what + " device installed; recording requests");
    return InstallDevice<Interface>(engine, std::make_unique<Default>());
}

} // namespace gatecrash::platform

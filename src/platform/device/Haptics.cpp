#include "platform/device/Haptics.h"

#include "platform/device/DeviceService.h"
#include "platform/device/RecordingHaptics.h"

namespace gatecrash::platform {

IHapticsDevice& Haptics::Install(Engine& engine, std::unique_ptr<IHapticsDevice> device) {
    return InstallDevice(engine, std::move(device));
}

IHapticsDevice& Haptics::Device() {
    return CurrentDevice<IHapticsDevice, RecordingHaptics>("haptics");
}

} // namespace gatecrash::platform

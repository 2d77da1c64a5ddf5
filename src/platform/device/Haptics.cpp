/*
 * Routes haptic requests to the current engine's device through the shared device helpers, once
 * the player's settings have been asked.
 */
#include "platform/device/Haptics.h"

#include "platform/device/DeviceService.h"
#include "platform/device/PlayerSettings.h"
#include "platform/device/RecordingHaptics.h"
#include "platform/device/SdlRumbleHaptics.h"

namespace gatecrash::platform {

IHapticsDevice& Haptics::Install(Engine& engine, std::unique_ptr<IHapticsDevice> device) {
    return InstallDevice(engine, std::move(device));
}

IHapticsDevice& Haptics::Device() {
    return CurrentDevice<IHapticsDevice, RecordingHaptics>("haptics");
}

void Haptics::Play(HapticPreset preset) {
    // Without an engine or installed settings the pointer is null and the request goes on to the
    // device, as if haptics were on.
    if (const PlayerSettings* settings = PlayerSettings::TryCurrent(); settings && !settings->Haptics())
        return;
    Device().Play(preset);
}

std::unique_ptr<IHapticsDevice> Haptics::DeviceOrRecording() {
    if (std::unique_ptr<IHapticsDevice> rumble = SdlRumbleHaptics::Open()) return rumble;
    return std::make_unique<RecordingHaptics>();
}

} // namespace gatecrash::platform

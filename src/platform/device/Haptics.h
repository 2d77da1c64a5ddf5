#pragma once

#include "platform/device/IHapticsDevice.h"

#include <memory>

namespace gatecrash::platform {

class Engine;

// Haptic presets as gameplay code reaches them: Haptics::Play(HapticPreset::MediumImpact). Requests are
// dropped while the player's haptics setting is off, whichever device is installed.
class Haptics {
public:
    static IHapticsDevice& Install(Engine& engine, std::unique_ptr<IHapticsDevice> device);
    // The current engine's device; a RecordingHaptics is installed on first use.
    static IHapticsDevice& Device();
    static void Play(HapticPreset preset);
    // SDL's rumble on the first game controller that has it, else a RecordingHaptics.
    static std::unique_ptr<IHapticsDevice> DeviceOrRecording();
};

} // namespace gatecrash::platform

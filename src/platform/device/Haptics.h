#pragma once

#include "platform/device/IHapticsDevice.h"

#include <memory>

namespace gatecrash::platform {

class Engine;

// Haptic presets as gameplay code reaches them: Haptics::Play(HapticPreset::MediumImpact).
class Haptics {
public:
    static IHapticsDevice& Install(Engine& engine, std::unique_ptr<IHapticsDevice> device);
    // The current engine's device; a RecordingHaptics is installed on first use.
    static IHapticsDevice& Device();
    static void Play(HapticPreset preset) { Device().Play(preset); }
};

} // namespace gatecrash::platform

#pragma once

#include "platform/device/IHapticsDevice.h"

#include <vector>

namespace gatecrash::platform {

// Headless stand-in: remembers every preset asked for and logs it at debug level.
class RecordingHaptics : public IHapticsDevice {
public:
    void Play(HapticPreset preset) override;

    const std::vector<HapticPreset>& Played() const { return played; }
    void Clear() { played.clear(); }

private:
    std::vector<HapticPreset> played;
};

} // namespace gatecrash::platform

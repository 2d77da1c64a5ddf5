#pragma once

#include "platform/device/HapticPreset.h"

namespace gatecrash::platform {

// The phone's vibration motor, or whatever stands in for it.
class IHapticsDevice {
public:
    virtual ~IHapticsDevice() = default;
    virtual void Play(HapticPreset preset) = 0;
};

} // namespace gatecrash::platform

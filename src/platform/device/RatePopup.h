#pragma once

#include "platform/device/IRatePopupDevice.h"

#include <memory>

namespace gatecrash::platform {

class Engine;

// The rate-the-game popup as gameplay code reaches it.
class RatePopup {
public:
    static IRatePopupDevice& Install(Engine& engine, std::unique_ptr<IRatePopupDevice> device);
    // The current engine's device; a RecordingRatePopup is installed on first use.
    static IRatePopupDevice& Device();
    static void ShowIfDue() { Device().ShowIfDue(); }
    static void CountCustomEvent() { Device().CountCustomEvent(); }
};

} // namespace gatecrash::platform

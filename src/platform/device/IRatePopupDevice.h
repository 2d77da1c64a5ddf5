#pragma once

namespace gatecrash::platform {

// The store's rate-the-game prompt: the device decides when it is due.
class IRatePopupDevice {
public:
    virtual ~IRatePopupDevice() = default;
    virtual void ShowIfDue() = 0;
    virtual void CountCustomEvent() = 0;
};

} // namespace gatecrash::platform

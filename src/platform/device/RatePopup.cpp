/*
 * Connects the static rate-popup calls to the current engine's device, through the same install
 * and lookup helpers that haptics use.
 */
#include "platform/device/RatePopup.h"

#include "platform/device/DeviceService.h"
#include "platform/device/RecordingRatePopup.h"

namespace gatecrash::platform {

IRatePopupDevice& RatePopup::Install(Engine& engine, std::unique_ptr<IRatePopupDevice> device) {
    return InstallDevice(engine, std::move(device));
}

IRatePopupDevice& RatePopup::Device() {
    return CurrentDevice<IRatePopupDevice, RecordingRatePopup>("rate popup");
}

} // namespace gatecrash::platform

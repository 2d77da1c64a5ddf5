#pragma once

#include "platform/device/IHapticsDevice.h"

#include <memory>

struct _SDL_GameController;

namespace gatecrash::platform {

// Haptic presets as rumble on a game controller through SDL2: each preset is a strength and a length.
class SdlRumbleHaptics : public IHapticsDevice {
public:
    // The first attached controller that can rumble; null when there is none (or no SDL in this build).
    static std::unique_ptr<SdlRumbleHaptics> Open();
    ~SdlRumbleHaptics() override;
    SdlRumbleHaptics(const SdlRumbleHaptics&) = delete;
    SdlRumbleHaptics& operator=(const SdlRumbleHaptics&) = delete;

    void Play(HapticPreset preset) override;

private:
    explicit SdlRumbleHaptics(_SDL_GameController* controller) : controller(controller) {}
    _SDL_GameController* controller;
};

} // namespace gatecrash::platform

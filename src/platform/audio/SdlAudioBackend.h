#pragma once

#include "platform/audio/AudioBackend.h"

#include <cstdint>
#include <memory>

namespace gatecrash::platform {

class AudioMixer;

// The sound card through SDL2's audio: SDL's audio thread pulls the mix (float stereo at the mixer's rate).
class SdlAudioBackend : public AudioBackend {
public:
    // Null, with the reason in `why`, when SDL has no audio or no device opens.
    static std::unique_ptr<SdlAudioBackend> Open(AudioMixer& mixer, std::string& why);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void Update(float) override {}

private:
    explicit SdlAudioBackend(std::uint32_t device) : device(device) {}
    std::uint32_t device;
};

} // namespace gatecrash::platform

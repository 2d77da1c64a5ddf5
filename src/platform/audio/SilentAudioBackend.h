#pragma once

#include "platform/audio/AudioBackend.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gatecrash::platform {

class AudioMixer;

// No device: mixes each frame's share of samples on the main thread, throws the samples away and remembers
// in which frame each sound started to be heard, so tests can tell what a player would have heard and when.
// It keeps one record per sound started, so long headless runs stay small.
class SilentAudioBackend : public AudioBackend {
public:
    struct Heard {
        std::uint64_t frame;
        std::string sound;
    };

    explicit SilentAudioBackend(AudioMixer& mixer) : mixer(mixer) {}
    void Update(float unscaledDelta) override;

    const std::vector<Heard>& HeardSounds() const { return heard; }

private:
    AudioMixer& mixer;
    double pendingFrames = 0;
    std::vector<float> buffer;
    std::vector<std::string> names;
    std::vector<Heard> heard;
};

} // namespace gatecrash::platform

/*
 * Turns elapsed time into whole sample frames, mixes them and logs which sounds began.
 */
#include "platform/audio/SilentAudioBackend.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Time.h"

#include <cmath>

namespace gatecrash::platform {

void SilentAudioBackend::Update(float unscaledDelta) {
    // The fraction is carried over so time does not drift: 0.0001 s gives 4.41 frames, so 4 are
    // mixed and 0.41 waits.
    pendingFrames += static_cast<double>(unscaledDelta) * AudioMixer::SAMPLE_RATE;
    const auto frames = static_cast<std::size_t>(std::floor(pendingFrames));
    pendingFrames -= static_cast<double>(frames);
    if (frames == 0) return;
    buffer.resize(frames * AudioMixer::CHANNELS);
    names.clear();
    mixer.Mix(buffer, &names);
    for (std::string& name : names)
        heard.push_back({Time::FrameCount(), std::move(name)});
}

} // namespace gatecrash::platform

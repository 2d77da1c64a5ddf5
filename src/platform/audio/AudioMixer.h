#pragma once

#include "platform/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace gatecrash::platform {

// Mixes the playing sounds and the music loop into interleaved stereo floats. The main thread starts and
// stops sounds; the audio device's thread calls Mix. Both sides hold one lock only for the copy of a few
// voice records, so Mix never waits on game code and touches nothing but clips it shares ownership of.
// At most MAX_VOICES effects sound at once: a new one takes the place of the oldest. Muted effects are not
// started; muted music keeps its place in the loop, silently.
class AudioMixer {
public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int CHANNELS = 2;
    static constexpr std::size_t MAX_VOICES = 16;

    // Starts a sound at clip volume × `volume`.
    void Play(std::shared_ptr<const AudioClip> clip, float volume = 1);
    // Replaces the music (the one playing already plays on); null stops it.
    void SetMusic(std::shared_ptr<const AudioClip> clip, float volume = 1);
    void SetSoundOn(bool on);
    void SetMusicOn(bool on);

    // Adds `frames` stereo frames of the mix into `out` (CHANNELS floats a frame, cleared first) and
    // appends to `heard`, when given, each clip that starts to be heard in it: a sound just started, or the
    // music starting or coming back from mute. A clip sounding on from the last mix is not listed again.
    void Mix(std::span<float> out, std::vector<std::string>* heard = nullptr);
    std::size_t PlayingVoices() const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        std::size_t position = 0;
        float gain = 0;
        std::uint64_t order = 0;
        bool sounding = false; // put a non-silent sample in the last mix
    };
    // Mixes one voice; false once a one-shot voice has ended.
    static bool MixVoice(Voice& voice, std::span<float> out, bool audible, std::vector<std::string>* heard);

    mutable std::mutex lock;
    std::array<Voice, MAX_VOICES> voices;
    Voice music;
    std::uint64_t nextOrder = 1;
    bool soundOn = true;
    bool musicOn = true;
};

} // namespace gatecrash::platform

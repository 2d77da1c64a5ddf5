/*
 * Keeps a fixed set of effect voices and one music voice, and sums them into a stereo buffer.
 * Callers change the voices under the lock; Mix works on a snapshot and merges its progress back
 * under the same lock. The order number given to each effect tells the merge whether a slot still
 * holds the sound that was mixed.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>

namespace gatecrash::platform {

void AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume) {
    if (!clip || clip->samples.empty()) return;
    const std::scoped_lock guard(lock);
    if (!soundOn) return;
    // Free slots count as 0 and real orders start at 1, so a free slot wins over a playing one.
    // With all slots taken, the lowest order is the oldest sound.
    Voice* slot = std::ranges::min_element(voices, {}, [](const Voice& v) { return v.clip ? v.order : 0; });
    *slot = {std::move(clip), 0, 0, nextOrder++};
    // Reads the clip through the slot because `clip` has been moved from. A negative volume
    // becomes 0.
    slot->gain = slot->clip->volume * std::max(0.0f, volume);
}

void AudioMixer::SetMusic(std::shared_ptr<const AudioClip> clip, float volume) {
    const std::scoped_lock guard(lock);
    // The same loop again (a reloaded level) plays on where it is.
    if (clip && clip == music.clip) return;
    const float gain = clip ? clip->volume * std::max(0.0f, volume) : 0.0f;
    music = {std::move(clip), 0, gain, 0};
}

void AudioMixer::SetSoundOn(bool on) {
    const std::scoped_lock guard(lock);
    soundOn = on;
    // Also resets each order to 0, so a mix under way finds a mismatch and does not write its old
    // positions back.
    if (!on) voices.fill({});
}

void AudioMixer::SetMusicOn(bool on) {
    const std::scoped_lock guard(lock);
    musicOn = on;
}

std::size_t AudioMixer::PlayingVoices() const {
    const std::scoped_lock guard(lock);
    return static_cast<std::size_t>(
        std::ranges::count_if(voices, [](const Voice& v) { return v.clip != nullptr; }));
}

bool AudioMixer::MixVoice(Voice& voice, std::span<float> out, bool audible, std::vector<std::string>* heard) {
    const std::vector<float>& samples = voice.clip->samples;
    const std::size_t frames = out.size() / CHANNELS;
    bool loud = false;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        // Tested before each read, so a loop of 3 samples plays 0, 1, 2, 0 even across buffers.
        if (voice.position >= samples.size()) {
            if (!voice.clip->loop) break;
            voice.position = 0;
        }
        const float sample = samples[voice.position++] * voice.gain;
        // The position has already moved on, which is how muted music keeps its place.
        if (!audible) continue;
        out[frame * CHANNELS] += sample;
        out[frame * CHANNELS + 1] += sample;
        loud = loud || sample != 0.0f;
    }
    // Reports only the change from silent to sounding between two mixes.
    if (heard && loud && !voice.sounding) heard->push_back(voice.clip->name);
    voice.sounding = loud;
    // A one-shot that ends exactly with the buffer is finished now, not one mix later.
    return voice.clip->loop || voice.position < samples.size();
}

void AudioMixer::Mix(std::span<float> out, std::vector<std::string>* heard) {
    std::ranges::fill(out, 0.0f);
    // The voices are copied out and their positions written back, so the lock is not held while mixing.
    std::array<Voice, MAX_VOICES> playing;
    Voice song;
    bool songOn = false;
    {
        const std::scoped_lock guard(lock);
        playing = voices;
        song = music;
        songOn = musicOn;
    }
    if (song.clip) MixVoice(song, out, songOn, heard);
    for (Voice& voice : playing)
        if (voice.clip && !MixVoice(voice, out, true, heard)) voice.clip = nullptr;
    // Clamped after summing, as two voices at 0.8 reach 1.6.
    for (float& sample : out)
        sample = std::clamp(sample, -1.0f, 1.0f);
    const std::scoped_lock guard(lock);
    // Music swapped during the mix keeps its own starting position.
    if (music.clip == song.clip) {
        music.position = song.position;
        music.sounding = song.sounding;
    }
    for (std::size_t i = 0; i < MAX_VOICES; ++i) {
        // A voice replaced or stopped meanwhile keeps its new state.
        if (voices[i].order != playing[i].order) continue;
        voices[i].position = playing[i].position;
        voices[i].sounding = playing[i].sounding;
        if (!playing[i].clip) voices[i] = {};
    }
}

} // namespace gatecrash::platform

/*
 * Builds a clip by reading its parameters into tones and adding each tone into one mono buffer.
 * Either "notes" or "tones" supplies the list, and both take the same rendering path. The helpers
 * report bad data by throwing; Make catches that, logs it and returns nullopt, so a clip is either
 * complete or absent.
 */
#include "platform/audio/SoundSynth.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>

namespace gatecrash::platform {
namespace {

// ReadNotes fills this by position, so the order of the fields matters there.
struct Tone {
    std::string wave = "sine";
    float from = 440;
    float to = 440;
    float start = 0;
    float length = 0.1f;
    float gain = 1;
    float attack = 0.005f;
};

float Positive(const nlohmann::json& object, const char* key, float fallback, float max) {
    const float value = object.value(key, fallback);
    // Zero is accepted. The negated test also rejects NaN, which fails both comparisons.
    if (!(value >= 0 && value <= max)) throw std::out_of_range(std::string("'") + key + "' out of range");
    return value;
}

Tone ReadTone(const nlohmann::json& data) {
    Tone tone;
    tone.wave = data.value("wave", tone.wave);
    tone.from = Positive(data, "from", tone.from, 20000);
    // Falls back to the "from" just read, so a tone without "to" holds its pitch.
    tone.to = Positive(data, "to", tone.from, 20000);
    tone.start = Positive(data, "start", tone.start, SoundSynth::MAX_LENGTH);
    tone.length = Positive(data, "length", tone.length, SoundSynth::MAX_LENGTH);
    tone.gain = Positive(data, "gain", tone.gain, 4);
    // The default is checked as well, so a tone shorter than 0.005 s has to give its own attack.
    tone.attack = Positive(data, "attack", tone.attack, tone.length);
    return tone;
}

float MidiToHertz(int note) {
    // Note 69 is 440 Hz and 12 notes make an octave: 81 gives 880 and 57 gives 220.
    return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f);
}

// "notes" as a run of tones of one wave, each `step` seconds long; 0 is a rest.
std::vector<Tone> ReadNotes(const nlohmann::json& data) {
    std::vector<Tone> tones;
    const float step = Positive(data, "step", 0.25f, SoundSynth::MAX_LENGTH);
    const float gain = Positive(data, "gain", 1, 4);
    const std::string wave = data.value("wave", std::string("triangle"));
    const auto& notes = data.at("notes");
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const int note = notes[i].get<int>();
        if (note < 0 || note > 127) throw std::out_of_range("a note is not a MIDI number");
        if (note == 0) continue;
        const float hertz = MidiToHertz(note);
        // The start comes from the index, so skipped rests still take up time: notes 60, 0, 64 at
        // step 0.2 start at 0 and 0.4. Sounding for 0.9 of the step leaves a gap between notes.
        tones.push_back({wave, hertz, hertz, static_cast<float>(i) * step, step * 0.9f, gain, 0.01f});
    }
    return tones;
}

// The wave at `phase` turns (0 to 1); noise draws from a small fixed generator so sounds are repeatable.
float Wave(const std::string& wave, double phase, std::uint32_t& noise) {
    const float p = static_cast<float>(phase - std::floor(phase));
    if (wave == "sine") return std::sin(2.0f * std::numbers::pi_v<float> * p);
    if (wave == "square") return p < 0.5f ? 1.0f : -1.0f;
    // Runs from 1 at p = 0 down to -1 at 0.5 and back up.
    if (wave == "triangle") return 4.0f * std::abs(p - 0.5f) - 1.0f;
    if (wave == "saw") return 2.0f * p - 1.0f;
    if (wave == "noise") {
        // Unsigned overflow wraps by definition, which this sequence relies on.
        noise = noise * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23 span 0 to just under 2, shifted to [-1, 1).
        return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    throw std::invalid_argument("unknown wave '" + wave + "'");
}

void Render(const Tone& tone, std::vector<float>& samples) {
    const auto rate = static_cast<float>(AudioMixer::SAMPLE_RATE);
    const auto first = static_cast<std::size_t>(tone.start * rate);
    const auto count = static_cast<std::size_t>(tone.length * rate);
    // Only grows the buffer; tones that overlap add to what is already there.
    if (samples.size() < first + count) samples.resize(first + count, 0.0f);
    double phase = 0;
    std::uint32_t noise = 12345;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        // Runs from 0 to exactly 1 at the last sample, so the fade ends at silence. A single
        // sample would otherwise divide by zero.
        const float along = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        const float attack = tone.attack > 0 ? std::min(1.0f, t / tone.attack) : 1.0f;
        const float envelope = attack * (1.0f - along);
        samples[first + i] += tone.gain * envelope * Wave(tone.wave, phase, noise);
        // Adding up the phase keeps the wave continuous while the pitch moves: from 400 to 800 Hz,
        // the halfway step is 600 / 44100 of a turn.
        phase += (tone.from + (tone.to - tone.from) * along) / rate;
    }
}

std::vector<Tone> ReadTones(const nlohmann::json& parameters) {
    // "notes" wins when both are present; with neither, at() throws.
    if (parameters.contains("notes")) return ReadNotes(parameters);
    std::vector<Tone> tones;
    for (const nlohmann::json& tone : parameters.at("tones"))
        tones.push_back(ReadTone(tone));
    return tones;
}

} // namespace

std::optional<AudioClip> SoundSynth::Make(const std::string& name, const nlohmann::json& parameters) {
    try {
        AudioClip clip{name, {}, Positive(parameters, "volume", 1, 1), parameters.value("loop", false)};
        for (const Tone& tone : ReadTones(parameters)) {
            // Checked before rendering, which bounds the buffer at 30 × 44100 = 1,323,000 samples.
            if (tone.start + tone.length > MAX_LENGTH) throw std::out_of_range("longer than 30 seconds");
            Render(tone, clip.samples);
        }
        // A list of nothing but rests ends up here.
        if (clip.samples.empty()) throw std::invalid_argument("no tones");
        for (float& sample : clip.samples)
            sample = std::clamp(sample, -1.0f, 1.0f);
        return clip;
    } catch (const std::exception& error) {
        Log::Error("Sound '" + name + "' cannot be made (" + error.what() + "); it stays silent");
        return std::nullopt;
    }
}

} // namespace gatecrash::platform

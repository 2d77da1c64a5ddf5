/*
 * Checks the mixer by pulling short buffers out of it and comparing exact samples, the names of
 * clips that started, and the number of voices still playing. Clips are built from constant or
 * ramp samples, so the expected output is simple arithmetic. The synth tests turn JSON parameters
 * into clips, look at their length, level and rests, and require no clip at all for bad
 * parameters.
 */
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundSynth.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace {

using gatecrash::platform::AudioClip;
using gatecrash::platform::AudioMixer;
using gatecrash::platform::SoundSynth;

// Constant samples make each mixed value the plain sum of the clips still sounding, limited at 1.
std::shared_ptr<const AudioClip> Clip(const std::string& name, std::size_t length, float value = 0.5f,
                                      bool loop = false) {
    return std::make_shared<const AudioClip>(AudioClip{name, std::vector<float>(length, value), 1, loop});
}

// Mixes `frames` stereo frames; answers the clips heard.
std::vector<std::string> Mix(AudioMixer& mixer, std::size_t frames, std::vector<float>* out = nullptr) {
    // The samples are interleaved by channel, so `out[2 * n]` is the first channel of frame n.
    std::vector<float> buffer(frames * AudioMixer::CHANNELS);
    std::vector<std::string> heard;
    mixer.Mix(buffer, &heard);
    if (out) *out = buffer;
    return heard;
}

TEST(AudioMixerTest, ANewSoundBeyondTheVoiceLimitTakesTheOldestOnesPlace) {
    AudioMixer mixer;
    // The `<=` starts one clip more than the limit. With 16 voices that is s0 to s16, and s16
    // pushes out s0. The low value of 0.01 keeps the sum far from clipping.
    for (std::size_t i = 0; i <= AudioMixer::MAX_VOICES; ++i)
        mixer.Play(Clip("s" + std::to_string(i), 1000, 0.01f));
    EXPECT_EQ(mixer.PlayingVoices(), AudioMixer::MAX_VOICES);
    const std::vector<std::string> heard = Mix(mixer, 10);
    EXPECT_EQ(std::ranges::count(heard, "s0"), 0);
    EXPECT_EQ(std::ranges::count(heard, "s16"), 1);
}

TEST(AudioMixerTest, OneShotsEndLoopsWrapTheMixIsClippedAndEachSoundIsHeardOnceFromItsStart) {
    AudioMixer mixer;
    mixer.Play(Clip("short", 5));
    mixer.Play(Clip("loud", 100, 0.6f));
    mixer.SetMusic(Clip("loop", 3, 0.25f, true));
    std::vector<float> out;
    EXPECT_EQ(Mix(mixer, 10, &out), (std::vector<std::string>{"loop", "short", "loud"})); // music first
    EXPECT_FLOAT_EQ(out[0], 1.0f);                                                      // 0.5 + 0.6 + 0.25, clipped
    EXPECT_FLOAT_EQ(out[2 * 7], 0.6f + 0.25f); // the short one has ended
    // Only "loud" is counted: the music is sounding too but takes no voice.
    EXPECT_EQ(mixer.PlayingVoices(), 1u);
    // Ten of the 100 samples of "loud" are used up, so it ends 90 frames into this buffer. The
    // list stays empty because neither going on nor wrapping counts as a new start.
    EXPECT_TRUE(Mix(mixer, 200, &out).empty()); // sounding on
    EXPECT_FLOAT_EQ(out[2 * 199], 0.25f);       // the loop wrapped; the loud one ended
    EXPECT_EQ(mixer.PlayingVoices(), 0u);
    mixer.Play(Clip("short", 5));
    EXPECT_EQ(Mix(mixer, 10), (std::vector<std::string>{"short"}));
}

TEST(AudioMixerTest, MutedSoundsDoNotStartAndMutedMusicKeepsItsPlaceSilently) {
    AudioMixer mixer;
    std::vector<float> ramp(8);
    // Every sample of the ramp differs, so one output value tells the position in the clip: index
    // 3 holds 0.1 * 4 = 0.4.
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = 0.1f * static_cast<float>(i + 1);
    mixer.SetMusic(std::make_shared<const AudioClip>(AudioClip{"music", ramp, 1, true}));
    mixer.Play(Clip("tap", 100));
    mixer.SetSoundOn(false);
    mixer.SetMusicOn(false);
    mixer.Play(Clip("coin", 100));
    std::vector<float> out;
    EXPECT_TRUE(Mix(mixer, 3, &out).empty());
    EXPECT_TRUE(std::ranges::all_of(out, [](float s) { return s == 0.0f; }));
    // "tap" was accepted before the mute and has 100 samples, yet no voice is left after three
    // frames: muting also drops sounds already playing.
    EXPECT_EQ(mixer.PlayingVoices(), 0u);
    mixer.SetMusicOn(true);
    EXPECT_EQ(Mix(mixer, 1, &out), (std::vector<std::string>{"music"})); // heard again
    EXPECT_FLOAT_EQ(out[0], 0.4f); // the fourth sample: three went by muted
}

TEST(SoundSynthTest, MakesTonesAndNotesAtTheMixersRate) {
    const auto tone = SoundSynth::Make(
        "coin",
        nlohmann::json::parse(R"({"volume": 0.4, "tones": [{"wave": "square", "from": 988, "length": 0.1},
                                      {"wave": "sine", "from": 1319, "start": 0.1, "length": 0.2}]})"));
    ASSERT_TRUE(tone);
    // The clip runs to the end of its latest tone: the second starts at 0.1 and lasts 0.2, which
    // gives 0.3 seconds.
    EXPECT_EQ(tone->samples.size(), static_cast<std::size_t>(0.3 * AudioMixer::SAMPLE_RATE));
    EXPECT_FLOAT_EQ(tone->volume, 0.4f);
    // A sample above 0.5 despite a volume of 0.4 shows that the volume is carried beside the
    // samples and not multiplied into them.
    EXPECT_TRUE(std::ranges::any_of(tone->samples, [](float s) { return s > 0.5f; }));
    const auto song = SoundSynth::Make(
        "music", nlohmann::json::parse(R"({"loop": true, "step": 0.5, "notes": [60, 0, 67]})"));
    ASSERT_TRUE(song);
    EXPECT_TRUE(song->loop);
    // One step of 0.5 seconds is half the sample rate. The note 0 fills the second step, samples
    // `half` up to `2 * half`, and must be silent there.
    const std::size_t half = AudioMixer::SAMPLE_RATE / 2;
    EXPECT_TRUE(std::all_of(song->samples.begin() + half, song->samples.begin() + 2 * half,
                            [](float s) { return s == 0.0f; })); // the rest
}

TEST(SoundSynthTest, BadParametersMakeNoSound) {
    // A tone is also judged by where it ends: start 29 with length 2 reaches 31, although neither
    // number is refused for its own size.
    const char* bad[] = {
        R"({"tones": [{"wave": "organ"}]})",
        R"({"tones": [{"from": -5}]})",
        R"({"tones": [{"length": 31}]})",
        R"({"tones": [{"start": 29, "length": 2}]})",
        R"({"tones": []})",
        R"({"notes": [60, 200]})",
        R"({"notes": ["C"]})",
        R"({"volume": 3, "tones": [{}]})",
        R"({"tones": "beep"})",
        R"({})",
    };
    for (const char* parameters : bad)
        EXPECT_FALSE(SoundSynth::Make("bad", nlohmann::json::parse(parameters))) << parameters;
}

} // namespace

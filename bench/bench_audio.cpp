#include "platform/audio/AudioMixer.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using gatecrash::platform::AudioClip;
using gatecrash::platform::AudioMixer;

// One 60 Hz frame of stereo samples: the share of the mix a frame costs, whichever thread pays it.
constexpr std::size_t FRAME_SAMPLES = AudioMixer::SAMPLE_RATE / 60;

std::shared_ptr<const AudioClip> Looped(const char* name, std::size_t length, float value) {
    return std::make_shared<const AudioClip>(AudioClip{name, std::vector<float>(length, value), 0.5f, true});
}

// The music loop under `range(0)` busy voices, looped so none ends during the run.
void BM_MixOneFrame(benchmark::State& state) {
    AudioMixer mixer;
    mixer.SetMusic(Looped("music", AudioMixer::SAMPLE_RATE, 0.1f));
    const auto effect = Looped("effect", AudioMixer::SAMPLE_RATE / 4, 0.05f);
    for (long i = 0; i < state.range(0); ++i)
        mixer.Play(effect);
    std::vector<float> out(FRAME_SAMPLES * AudioMixer::CHANNELS);
    for (auto _ : state) {
        mixer.Mix(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = static_cast<double>(mixer.PlayingVoices());
}
BENCHMARK(BM_MixOneFrame)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

} // namespace

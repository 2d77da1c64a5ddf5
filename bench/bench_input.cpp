#include "platform/core/Core.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace gatecrash::platform;

namespace {

// A long input script played through the frame loop: 60,000 events spread over 100,000 frames, half stamped
// by frame and half by time, so a poll must find the due events without looking at the rest.
std::string LongScript(int events, int frames) {
    std::string script;
    for (int i = 0; i < events; ++i) {
        const int frame = 1 + static_cast<int>(static_cast<long long>(i) * frames / events);
        if (i % 2 == 0)
            script += "frame " + std::to_string(frame) + " tap 100 200\n";
        else
            script += std::to_string(frame / 60.0) + " key Space\n";
    }
    return script;
}

void BM_InputScriptPlayback(benchmark::State& state) {
    const auto events = static_cast<int>(state.range(0));
    const auto frames = static_cast<int>(state.range(1));
    const std::string script = LongScript(events, frames);
    for (auto _ : state) {
        state.PauseTiming();
        Engine engine;
        std::unique_ptr<ScriptedInput> parsed = ScriptedInput::Parse(script);
        const ScriptedInput& playing = *parsed;
        InputSystem::Install(engine).SetBackend(std::move(parsed));
        state.ResumeTiming();
        engine.StepFrames(frames);
        if (!playing.Finished()) state.SkipWithError("the script did not play to its end");
    }
    state.SetItemsProcessed(state.iterations() * frames);
}
BENCHMARK(BM_InputScriptPlayback)->Args({60000, 100000})->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

#include "platform/core/Core.h"

#include <benchmark/benchmark.h>

using namespace gatecrash::platform;

namespace {

class Marker : public Component {};

// Unloading a scene of many root objects, each with one component: what a scene load pays before the next.
void BM_UnloadRoots(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Engine engine;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i)
            engine.GetScene().CreateObject().AddComponent<Marker>();
        state.ResumeTiming();
        engine.GetScene().DestroyAllExceptSurvivors();
        benchmark::DoNotOptimize(engine.GetScene().ObjectCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UnloadRoots)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

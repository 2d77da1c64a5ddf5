#include "platform/core/Core.h"

#include <benchmark/benchmark.h>

using namespace gatecrash::platform;

namespace {

class EmptyUpdate : public Component {
public:
    void OnUpdate() override { benchmark::DoNotOptimize(this); }
};

// One frame of 10,000 active components whose per-frame call does nothing.
void BM_FrameWithEmptyUpdates(benchmark::State& state) {
    Engine engine;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        engine.GetScene().CreateObject().AddComponent<EmptyUpdate>();
    engine.Frame(0.001f); // starts everything
    for (auto _ : state)
        engine.Frame(0.001f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithEmptyUpdates)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

#include "platform/core/Core.h"
#include "platform/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

// Every heap allocation in this binary is counted, so the benchmarks can show that running and starting
// tweens allocates nothing once the pool has grown. The replaced operators pair malloc with free, which GCC's
// new/delete matching check cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
long allocations = 0;
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

using namespace gatecrash::platform;

constexpr int TWEENS = 10000;
constexpr float FRAME = 1.0f / 60.0f;

constexpr int CHECKED_RUNS = 100;

// Runs `work` a hundred times after one warm-up run and records the allocations made, then times it. The
// per-tween time shows as seconds per tween (e.g. "12n" is 12 ns).
template <class Work> void Measure(benchmark::State& state, int tweensPerRun, Work work) {
    work();
    const long before = allocations;
    for (int i = 0; i < CHECKED_RUNS; ++i)
        work();
    state.counters["allocations"] = static_cast<double>(allocations - before);
    for (auto _ : state)
        work();
    state.counters["per_tween"] = benchmark::Counter(
        tweensPerRun, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// 10,000 endless float tweens writing into an array: the engine's own cost per tween and frame.
void BM_AdvanceFloatTweens(benchmark::State& state) {
    TweenEngine engine;
    std::vector<float> values(TWEENS, 0.0f);
    for (int i = 0; i < TWEENS; ++i) {
        float* value = &values[static_cast<std::size_t>(i)];
        engine.To<float>([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 1.0f + i * 1e-4f)
            .SetLoops(-1, LoopType::Yoyo);
    }
    Measure(state, TWEENS, [&] { engine.Update(FRAME, FRAME); });
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_AdvanceFloatTweens)->Unit(benchmark::kMicrosecond);

// 10,000 scene objects moved by endless position tweens, each owned by its transform.
void BM_AdvanceTransformMoves(benchmark::State& state) {
    Engine world;
    TweenEngine& engine = TweenEngine::Install(world);
    for (int i = 0; i < TWEENS; ++i) {
        Transform& transform = world.GetScene().CreateObject("mover").GetTransform();
        Tweens::Move(transform, {static_cast<float>(i), 1, 0}, 2.0f).SetLoops(-1, LoopType::Yoyo);
    }
    Measure(state, TWEENS, [&] { engine.Update(FRAME, FRAME); });
}
BENCHMARK(BM_AdvanceTransformMoves)->Unit(benchmark::kMicrosecond);

// Starting a move with a delay, an ease, loops and a completion callback, once the pool has grown; every
// thousand starts the tweens are killed and their slots recycled by an update.
void BM_StartTween(benchmark::State& state) {
    constexpr int BATCH = 1000;
    Engine world;
    TweenEngine& engine = TweenEngine::Install(world);
    Transform& transform = world.GetScene().CreateObject("mover").GetTransform();
    int completions = 0;
    Measure(state, BATCH, [&] {
        for (int i = 0; i < BATCH; ++i)
            Tweens::Move(transform, {1, 2, 3}, 1.0f)
                .SetDelay(0.5f)
                .SetEase(Ease::OutBack)
                .SetLoops(2, LoopType::Yoyo)
                .OnComplete([&completions] { ++completions; });
        engine.KillAll();
        engine.Update(FRAME, FRAME);
    });
    benchmark::DoNotOptimize(completions);
}
BENCHMARK(BM_StartTween)->Unit(benchmark::kMicrosecond);

} // namespace

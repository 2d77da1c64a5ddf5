/*
 * Measures two costs of the engine core: running a frame over many components whose update is
 * empty, and finding the few components of one type in a crowded scene. Each benchmark builds its
 * scene before its timed loop, so creating objects stays out of the figures. The lookup hands two
 * closures to SideBySide, which times them in turn and reports both medians.
 */
#include "platform/core/Core.h"

#include "SideBySide.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace gatecrash::platform;

namespace {

// DoNotOptimize on `this` gives the body a use the optimizer must keep, so the call is not removed
// as empty.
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

namespace {

class Wanted : public Component {};
class Crowded : public Component {};
// A deeper type makes half of the scan's failing casts look through one more base.
class CrowdedToo : public Crowded {};

// All 100 components of one type among 50,000, against the dynamic-cast scan of every component that the
// per-type lists replace.
void BM_FindObjectsOfTypeAmongMany(benchmark::State& state) {
    constexpr int TOTAL = 50000;
    constexpr int WANTED = 100;
    constexpr int LOOKUPS = 100;
    Engine engine;
    std::vector<Component*> all;
    for (int i = 0; i < TOTAL; ++i) {
        SceneObject& object = engine.GetScene().CreateObject();
        // TOTAL / WANTED is 500, so objects 0, 500, up to 49,500 get a Wanted: 100 in all. The
        // other even ones get a Crowded and the odd ones a CrowdedToo.
        if (i % (TOTAL / WANTED) == 0)
            all.push_back(&object.AddComponent<Wanted>());
        else if (i % 2 == 0)
            all.push_back(&object.AddComponent<Crowded>());
        else
            all.push_back(&object.AddComponent<CrowdedToo>());
    }
    SideBySide::Run(state, LOOKUPS,
                    [&] {
                        for (int i = 0; i < LOOKUPS; ++i)
                            benchmark::DoNotOptimize(engine.GetScene().FindObjectsOfType<Wanted>());
                    },
                    {{"scan", [&] {
                          // Repeats as often as the engine's side, since Run divides both times by
                          // the same LOOKUPS.
                          for (int i = 0; i < LOOKUPS; ++i) {
                              std::vector<Wanted*> found;
                              for (Component* component : all)
                                  if (auto* wanted = dynamic_cast<Wanted*>(component))
                                      found.push_back(wanted);
                              benchmark::DoNotOptimize(found);
                          }
                      }}});
}
BENCHMARK(BM_FindObjectsOfTypeAmongMany)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

} // namespace

#include "platform/core/Core.h"
#include "spatial/KdTree.h"

#include <benchmark/benchmark.h>

#include <limits>
#include <random>
#include <vector>

using namespace gatecrash;
using platform::Vector3;

namespace {

class Marker : public platform::Component {};

struct Field {
    platform::Engine engine;
    std::vector<Marker*> items;
    std::vector<Vector3> queries;

    explicit Field(int count) {
        std::mt19937 generator(11);
        std::uniform_real_distribution<float> coordinate(-500.0f, 500.0f);
        const auto random = [&] {
            return Vector3(coordinate(generator), coordinate(generator), coordinate(generator));
        };
        for (int i = 0; i < count; ++i) {
            platform::SceneObject& object = engine.GetScene().CreateObject();
            object.GetTransform().SetPosition(random());
            items.push_back(&object.AddComponent<Marker>());
        }
        for (int i = 0; i < 1024; ++i)
            queries.push_back(random());
    }
};

void BM_KdTreeFindClosest(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    KdTree<Marker> tree(field.items);
    std::size_t query = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(tree.FindClosest(field.queries[query++ % field.queries.size()]));
    state.counters["visited"] = tree.AverageSearchLength();
}
BENCHMARK(BM_KdTreeFindClosest)->Arg(1000)->Arg(10000);

// The same answer by scanning every item, for scale.
void BM_BruteForceClosest(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    std::size_t query = 0;
    for (auto _ : state) {
        const Vector3 p = field.queries[query++ % field.queries.size()];
        Marker* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (Marker* item : field.items) {
            const float distance = (item->GetTransform().Position() - p).SqrMagnitude();
            if (distance < bestDistance) {
                best = item;
                bestDistance = distance;
            }
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_BruteForceClosest)->Arg(1000)->Arg(10000);

void BM_KdTreeUpdatePositions(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    KdTree<Marker> tree(field.items);
    for (auto _ : state)
        tree.UpdatePositions();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KdTreeUpdatePositions)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

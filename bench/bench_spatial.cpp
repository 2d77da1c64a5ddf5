/*
 * Measures nearest-neighbour search over random scene objects, setting a KdTree of components
 * against linear scans and, where it is available, nanoflann. Each benchmark begins with a Field,
 * which owns the engine, the marker components and the query points; the side-by-side ones wrap it
 * in a Crowd that also keeps the positions in a flat array. Searches and position updates use a
 * tree made before timing, while the build benchmark makes one inside the timed callable.
 */
#include "platform/core/Core.h"
#include "spatial/KdTree.h"

#include "SideBySide.h"

#include <benchmark/benchmark.h>

#ifdef GATECRASH_HAS_NANOFLANN
#include <nanoflann.hpp>
#endif

#include <limits>
#include <random>
#include <vector>

using namespace gatecrash;
using platform::Vector3;

namespace {

class Marker : public platform::Component {};

// The item pointers refer to components in this field's own engine, so a field has to outlive
// every tree built over its items.
struct Field {
    platform::Engine engine;
    std::vector<Marker*> items;
    std::vector<Vector3> queries;

    explicit Field(int count) {
        // The fixed seed repeats the same scene from run to run. Queries are drawn after the items
        // from the same generator, so changing the count changes the queries as well.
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
    // The index wraps over the 1024 stored queries, so search 1024 uses query 0 again and the
    // vector is never overrun.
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
            // Squared distances order the items just as true distances would, without a square
            // root. The position is read through the transform each time, unlike in BruteForce,
            // which reads a plain array.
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

// 100,000 random points, side by side with nanoflann (leaves of 10, its default) and a plain scan over the
// positions held in one array.
constexpr int CROWD = 100000;
// Must stay at or below the 1024 queries a Field holds, because the loops below index them without
// wrapping.
constexpr int QUERIES = 1000;

// The member names are those nanoflann calls on a data set, so they cannot be renamed freely.
struct Cloud {
    std::vector<Vector3> points;
    std::size_t kdtree_get_point_count() const { return points.size(); }
    float kdtree_get_pt(std::size_t index, std::size_t axis) const {
        const Vector3& p = points[index];
        return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
    }
    // Returning false makes nanoflann work out the bounding box from the points itself.
    template <class Box> bool kdtree_get_bbox(Box&) const { return false; }
};

#ifdef GATECRASH_HAS_NANOFLANN
using PeerIndex = nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<float, Cloud>, Cloud, 3>;
#endif

// Positions are copied in item order, so cloud index i is the position of field.items[i] and both
// sides search the same points.
struct Crowd {
    Field field{CROWD};
    Cloud cloud;
    Crowd() {
        for (Marker* item : field.items)
            cloud.points.push_back(item->GetTransform().Position());
    }
};

// Returns an index, and the strict comparison keeps the first of equally near points. An empty
// vector also gives 0, so callers must pass at least one point.
std::size_t BruteForce(const std::vector<Vector3>& points, const Vector3& p) {
    std::size_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float distance = (points[i] - p).SqrMagnitude();
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void BM_KdTreeBuildSideBySide(benchmark::State& state) {
    Crowd crowd;
    std::vector<SideBySide::Peer> peers;
#ifdef GATECRASH_HAS_NANOFLANN
    peers.push_back({"nanoflann", [&] {
                         PeerIndex index(3, crowd.cloud, nanoflann::KDTreeSingleIndexAdaptorParams(10));
                         benchmark::DoNotOptimize(index.root_node);
                     }});
#endif
    SideBySide::Run(
        state, 1,
        [&] {
            // Construction and destruction both fall inside the callable, so each call starts
            // without a tree.
            KdTree<Marker> tree(crowd.field.items);
            benchmark::DoNotOptimize(tree.Count());
        },
        peers);
}
BENCHMARK(BM_KdTreeBuildSideBySide)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_KdTreeNearestSideBySide(benchmark::State& state) {
    Crowd crowd;
    KdTree<Marker> tree(crowd.field.items);
    const std::vector<Vector3>& queries = crowd.field.queries;
    std::vector<SideBySide::Peer> peers;
#ifdef GATECRASH_HAS_NANOFLANN
    // Made once, ahead of the callables, so the peer's loop holds only searches. It refers to
    // crowd.cloud, which must stay alive and unchanged.
    PeerIndex index(3, crowd.cloud, nanoflann::KDTreeSingleIndexAdaptorParams(10));
    peers.push_back({"nanoflann", [&] {
                         for (int q = 0; q < QUERIES; ++q) {
                             std::size_t found = 0;
                             float distance = 0;
                             nanoflann::KNNResultSet<float> result(1);
                             result.init(&found, &distance);
                             // Passes the address of x as an array of three floats, which relies
                             // on y and z following it directly in Vector3.
                             index.findNeighbors(result, &queries[q].x, nanoflann::SearchParams(10));
                             benchmark::DoNotOptimize(found);
                         }
                     }});
#endif
    peers.push_back({"brute force", [&] {
                         for (int q = 0; q < QUERIES; ++q)
                             benchmark::DoNotOptimize(BruteForce(crowd.cloud.points, queries[q]));
                     }});
    SideBySide::Run(
        state, QUERIES,
        [&] {
            for (int q = 0; q < QUERIES; ++q)
                benchmark::DoNotOptimize(tree.FindClosest(queries[q]));
        },
        peers);
    state.counters["visited"] = tree.AverageSearchLength();
    // Has to come after Run, since a counter not yet set would read as 0. The factor turns
    // microseconds into nanoseconds: 0.4 us over 20 visits gives 20 ns per visit.
    state.counters["ns per visit"] = state.counters["ours us"] * 1000.0 / tree.AverageSearchLength();
}
BENCHMARK(BM_KdTreeNearestSideBySide)->UseManualTime()->Iterations(7)->Unit(benchmark::kMicrosecond);

} // namespace

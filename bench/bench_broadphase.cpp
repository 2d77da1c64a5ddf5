#include "platform/physics/TrackedBroadphase.h"
#include "support/CollisionScene.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <vector>

using gatecrash::platform::TrackedBroadphase;

namespace {

// The stress scene's broadphase work: 1,000 runners in a train down one road box with 5,000 boxes on its
// verges, each step moved a little forward (and from side to side) and refiled, then the broadphase's own
// pass over its pairs.
constexpr int RUNNERS = 1000;
constexpr int VERGE_BOXES = 5000;

template <class Broadphase, bool Gathered> class Train {
public:
    Train() {
        scene.Add(road, {0, -0.5f, 500});
        for (int i = 0; i < VERGE_BOXES; ++i)
            scene.Add(crate, {(i % 2 == 0 ? -6.0f : 6.0f) + static_cast<float>(i % 3), 0.5f,
                              0.2f * static_cast<float>(i)});
        for (int i = 0; i < RUNNERS; ++i)
            runners.push_back(
                &scene.Add(capsule, {static_cast<float>(i % 10) - 4.5f, 1, static_cast<float>(i / 10)}));
        for (int i = 0; i < 50; ++i)
            Step();
    }

    void Step() {
        ++steps;
        if constexpr (Gathered) scene.Inner().Gather();
        for (std::size_t i = 0; i < runners.size(); ++i) {
            const float sway = (steps / 25 + static_cast<int>(i)) % 2 == 0 ? 0.02f : -0.02f;
            scene.Move(*runners[i], btVector3(sway, 0, 0.1f));
        }
        if constexpr (Gathered) scene.Inner().Flush();
        scene.FindPairs();
    }

private:
    // Before the scene, which holds objects of these shapes.
    btBoxShape road{btVector3(5, 0.5f, 600)};
    btBoxShape crate{btVector3(0.5f, 0.5f, 0.5f)};
    btCapsuleShape capsule{0.4f, 1.2f};
    gatecrash::testing::CollisionScene<Broadphase> scene;
    std::vector<btCollisionObject*> runners;
    int steps = 0;
};

template <class Broadphase, bool Gathered> void BM_RefileTrain(benchmark::State& state) {
    Train<Broadphase, Gathered> train;
    for (auto _ : state)
        train.Step();
    state.SetItemsProcessed(state.iterations() * RUNNERS);
}
BENCHMARK(BM_RefileTrain<btDbvtBroadphase, false>)
    ->Name("BM_RefileTrain/Bullet")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefileTrain<TrackedBroadphase, false>)
    ->Name("BM_RefileTrain/Tracked")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefileTrain<TrackedBroadphase, true>)
    ->Name("BM_RefileTrain/TrackedGathered")
    ->Unit(benchmark::kMicrosecond);

} // namespace

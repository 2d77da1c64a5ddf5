/*
 * Times building a road of chunks when its templates are already loaded. A world with the managers
 * and a filled template cache is set up once per run; each iteration then creates a ChunkManager,
 * configures it and lets the end of the creation batch build the road. Tearing the road down and
 * resetting the managers happens with the timer paused, so every iteration starts from the same
 * state.
 */
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/assets/AssetBundles.h"
#include "platform/core/Core.h"
#include "platform/prefs/Prefs.h"
#include "road/ChunkManager.h"
#include "road/FixedSelectionManager.h"

#include <benchmark/benchmark.h>

namespace {
using namespace gatecrash;
using namespace gatecrash::platform;

const char* const KINDS[] = {"Mobs", "Obs", "Road", "Enemy", "Mixed"};

// The shipped catalogue: each kind has collections K + "A" and K + "B" of two templates each.
std::vector<ChunkManager::ChunkClass> Catalogue() {
    std::vector<ChunkManager::ChunkClass> classes;
    // For "Mobs" this gives the collections "MobsA" and "MobsB", the first holding the templates
    // "MobsA1" and "MobsA2". Five kinds make 20 references in all.
    for (const char* kind : KINDS) {
        ChunkManager::ChunkClass chunkClass;
        chunkClass.chunkType = kind;
        for (const char* collectionName : {"A", "B"}) {
            ChunkManager::ChunkClass::ChunksCollection collection;
            collection.tag = std::string(kind) + collectionName;
            for (const char* index : {"1", "2"})
                collection.chunksReferences.push_back({"chunks", collection.tag + index});
            chunkClass.chunksCollection.push_back(std::move(collection));
        }
        classes.push_back(std::move(chunkClass));
    }
    return classes;
}

// A game scene's managers, and every template of the catalogue held in the loader's cache.
struct RoadWorld {
    Engine engine;
    std::vector<AssetReference> held;

    RoadWorld() {
        // Preferences live in memory, so no run reads or leaves behind a file.
        Prefs::Install(engine, PrefsStore::InMemory());
        AssetBundles& bundles = AssetBundles::Install(engine, GATECRASH_CONTENT_DIR);
        SceneObject& managers = engine.GetScene().CreateObject("Managers");
        engine.GetScene().BeginCreationBatch();
        managers.AddComponent<GameManager>();
        managers.AddComponent<LevelManager>();
        managers.AddComponent<FixedSelectionManager>();
        engine.GetScene().EndCreationBatch();
        for (const auto& chunkClass : Catalogue())
            for (const auto& collection : chunkClass.chunksCollection)
                held.insert(held.end(), collection.chunksReferences.begin(),
                            collection.chunksReferences.end());
        held.push_back({"chunks", "Start"});
        held.push_back({"chunks", "End"});
        // Loads all 22 templates, the catalogue's 20 plus "Start" and "End", so that the timed
        // loop does not pay for a first load.
        for (const auto& reference : held)
            bundles.LoadTemplate(reference);
    }
};

void BM_BuildRoadFromCachedTemplates(benchmark::State& state) {
    const int chunks = static_cast<int>(state.range(0));
    RoadWorld world;
    // Drops messages below errors, so that writing them is not part of the timing.
    Log::SetMinimumLevel(LogLevel::Error);
    std::vector<ChunkType> kinds;
    // Cycles through the kinds, so 20 chunks hold four of each. The 5 must match the length of
    // KINDS.
    for (int i = 0; i < chunks; ++i)
        kinds.emplace_back(KINDS[i % 5]);
    const std::vector<ChunkManager::ChunkClass> catalogue = Catalogue();
    Scene& scene = world.engine.GetScene();
    for (auto _ : state) {
        SceneObject& road = scene.CreateObject("Road");
        // The batch holds back the new component's start until EndCreationBatch, which leaves time
        // to fill in the fields the build reads. Anything set after that call would come too late
        // for this road.
        scene.BeginCreationBatch();
        ChunkManager& manager = road.AddComponent<ChunkManager>();
        manager.orders = {ChunkManager::ChunksOrder(kinds)};
        manager.chunkClasses = catalogue;
        manager.startChunk = {"chunks", "Start"};
        manager.endChunk = {{"chunks", "End"}};
        scene.EndCreationBatch(); // builds the road
        benchmark::DoNotOptimize(manager.levelChunks.data());
        // The managers belong to the world and outlive each road, so what a build leaves in them
        // would pile up and make later iterations differ from the first.
        state.PauseTiming();
        scene.DestroyImmediate(road);
        // A new scene load starts with fresh managers: no spaces known, no commit handlers.
        FixedSelectionManager::init()->selectionClasses.clear();
        LevelManager::inst()->OnLevelFinishedEvent.Clear();
        LevelManager::inst()->OnLevelFailedManyTimesEvent.Clear();
        state.ResumeTiming();
    }
    // Counts the ordered chunks only; the start and end chunks are built in the timed part but are
    // not items.
    state.SetItemsProcessed(state.iterations() * chunks);
}
// Ten times the chunks should take about ten times as long if the cost per chunk stays level; a
// larger jump points to work that grows with the road.
BENCHMARK(BM_BuildRoadFromCachedTemplates)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

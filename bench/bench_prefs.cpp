#include "platform/prefs/PrefsStore.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

using gatecrash::platform::PrefsStore;

namespace {

constexpr int STORED_KEYS = 500;
constexpr int KEYS_PER_FRAME = 10;

// A store holding as many keys as a long-played game does.
std::unique_ptr<PrefsStore> FilledInMemory() {
    auto store = PrefsStore::InMemory();
    for (int i = 0; i < STORED_KEYS; ++i)
        store->SetInt("RuRezSequenceRandomIndex" + std::to_string(i), i);
    store->SetInt("Level", 12);
    store->CommitPending();
    return store;
}

void BM_GetIntPresentKey(benchmark::State& state) {
    const auto store = FilledInMemory();
    const std::string key = "Level";
    for (auto _ : state)
        benchmark::DoNotOptimize(store->GetInt(key));
}
BENCHMARK(BM_GetIntPresentKey);

void BM_GetIntPresentLongKey(benchmark::State& state) {
    const auto store = FilledInMemory();
    const std::string key = "RuRezSequenceRandomIndex" + std::to_string(STORED_KEYS / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(store->GetInt(key));
}
BENCHMARK(BM_GetIntPresentLongKey);

void BM_GetIntMissingKey(benchmark::State& state) {
    const auto store = FilledInMemory();
    const std::string key = "loseTimesCount";
    for (auto _ : state)
        benchmark::DoNotOptimize(store->GetInt(key, -1));
}
BENCHMARK(BM_GetIntMissingKey);

// A fresh temporary folder; empty, with the benchmark marked as skipped, when none can be made.
std::filesystem::path MakeFolder(benchmark::State& state) {
    std::string folder = "/tmp/gatecrash-bench-XXXXXX";
    if (mkdtemp(folder.data())) return folder;
    state.SkipWithError("cannot create a temporary folder");
    return {};
}

// One frame's end: ten changed keys committed to a real file (WAL, synchronous=NORMAL).
void BM_CommitFrameOfTenKeys(benchmark::State& state) {
    const std::filesystem::path folder = MakeFolder(state);
    if (folder.empty()) return;
    const std::filesystem::path file = folder / "prefs.db";
    {
        auto store = PrefsStore::OpenFile(file);
        std::vector<std::string> keys;
        for (int i = 0; i < KEYS_PER_FRAME; ++i)
            keys.push_back("RuRezRandomChain" + std::to_string(i) + "currentIterate");
        int frame = 0;
        for (auto _ : state) {
            ++frame;
            for (const auto& key : keys)
                store->SetInt(key, frame);
            store->CommitPending();
        }
        state.SetItemsProcessed(state.iterations() * KEYS_PER_FRAME);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CommitFrameOfTenKeys)->Unit(benchmark::kMicrosecond);

// The start of a run: the checks, the load of a long-played game's keys and the rolled-back test write.
void BM_OpenFilledFile(benchmark::State& state) {
    const std::filesystem::path folder = MakeFolder(state);
    if (folder.empty()) return;
    const std::filesystem::path file = folder / "prefs.db";
    {
        auto store = PrefsStore::OpenFile(file);
        for (int i = 0; i < STORED_KEYS; ++i)
            store->SetInt("RuRezSequenceRandomIndex" + std::to_string(i), i);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(PrefsStore::OpenFile(file));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_OpenFilledFile)->Unit(benchmark::kMicrosecond);

} // namespace

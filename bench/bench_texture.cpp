#include "texture/BoxBlurJob.h"
#include "texture/EdgeDetectJob.h"
#include "texture/GaussianBlurJob.h"
#include "texture/GrayscaleJob.h"
#include "texture/InvertJob.h"
#include "texture/JobScheduler.h"

#include <benchmark/benchmark.h>

#include <span>
#include <type_traits>
#include <vector>

using namespace gatecrash::RawTextureJobs;

namespace {

constexpr int SIDE = 512;

std::vector<RGBA32> Image() {
    std::vector<RGBA32> pixels(SIDE * SIDE);
    for (int i = 0; i < SIDE * SIDE; ++i)
        pixels[i] = RGBA32(Int4{i, i / 3, i / 7, 255});
    return pixels;
}

// The running sum keeps the cost per pixel flat whatever the radius (box) or sigma (Gaussian).
template <class Job> void BM_Blur(benchmark::State& state) {
    std::vector<RGBA32> pixels = Image();
    const auto extent = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Job job(pixels, SIDE, SIDE, extent);
        JobScheduler::Run(job);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * SIDE * SIDE);
}
BENCHMARK_TEMPLATE(BM_Blur, BoxBlurRGBA32Job)
    ->Arg(1)
    ->Arg(8)
    ->Arg(64)
    ->Arg(255)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Blur, GaussianBlurRGBA32Job)->Arg(1)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);

// Per-pixel jobs through the scheduler against the same job run in a plain loop on this thread.
template <class Job> void RunSerially(Job& job) {
    for (int i = 0; i < job.Length(); ++i)
        job.Execute(i);
}

template <class Job> Job MakeJob(std::vector<RGBA32>& pixels) {
    if constexpr (std::is_constructible_v<Job, std::span<RGBA32>, int>)
        return Job(pixels, SIDE);
    else
        return Job{pixels};
}

template <class Job, bool SCHEDULED> void BM_PerPixel(benchmark::State& state) {
    std::vector<RGBA32> pixels = Image();
    for (auto _ : state) {
        Job job = MakeJob<Job>(pixels);
        if constexpr (SCHEDULED)
            JobScheduler::RunParallelFor(job);
        else
            RunSerially(job);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * SIDE * SIDE);
}
BENCHMARK_TEMPLATE(BM_PerPixel, EdgeDetectRGBA32Job, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_PerPixel, EdgeDetectRGBA32Job, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_PerPixel, InvertRGBA32Job, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_PerPixel, InvertRGBA32Job, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_PerPixel, GrayscaleRGBA32Job, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_PerPixel, GrayscaleRGBA32Job, false)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

/*
 * Times the raw texture jobs on RGBA32 pixels, first on a 512 by 512 pattern and then on full HD
 * noise. The small benchmarks compare blur extents and scheduled against serial execution; the
 * full HD ones go through SideBySide::Run with OpenCV or a memcpy as peers. A job is constructed
 * anew for each run, so its setup cost is included, but the pixel buffer is filled only once per
 * benchmark and carries over from run to run.
 */
#include "texture/BoxBlurJob.h"
#include "texture/EdgeDetectJob.h"
#include "texture/GaussianBlurJob.h"
#include "texture/GrayscaleJob.h"
#include "texture/InvertJob.h"
#include "texture/JobScheduler.h"

#include "SideBySide.h"

#include <benchmark/benchmark.h>

#ifdef GATECRASH_HAS_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstring>
#include <random>
#include <span>
#include <type_traits>
#include <vector>

using namespace gatecrash::RawTextureJobs;

namespace {

constexpr int SIDE = 512;

std::vector<RGBA32> Image() {
    std::vector<RGBA32> pixels(SIDE * SIDE);
    // The index reaches 262,143, far beyond a byte, so the pattern depends on how RGBA32 brings an
    // Int4 into its channels.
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
    // Counts pixels as items, 262,144 per iteration, so the reported rate is pixels per second.
    state.SetItemsProcessed(state.iterations() * SIDE * SIDE);
}
// The largest radius gives a window of 511 pixels, almost the full side of the image.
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

// Jobs that can be built from a span and an int also receive the row width; the rest are
// brace-initialised from the pixels alone. The choice must be made with if constexpr, as the other
// branch need not compile for a given job. A span does not copy, so the vector must outlive the
// job and keep its size.
template <class Job> Job MakeJob(std::vector<RGBA32>& pixels, int w) {
    if constexpr (std::is_constructible_v<Job, std::span<RGBA32>, int>)
        return Job(pixels, w);
    else
        return Job{pixels};
}

template <class Job, bool SCHEDULED> void BM_PerPixel(benchmark::State& state) {
    std::vector<RGBA32> pixels = Image();
    for (auto _ : state) {
        Job job = MakeJob<Job>(pixels, SIDE);
        if constexpr (SCHEDULED)
            JobScheduler::RunParallelFor(job);
        else
            RunSerially(job);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * SIDE * SIDE);
}
// Wall-clock time is used because CPU time of the calling thread would leave out work done on
// other threads. The serial variants use it too, so that each pair can be compared.
BENCHMARK_TEMPLATE(BM_PerPixel, EdgeDetectRGBA32Job, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_PerPixel, EdgeDetectRGBA32Job, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_PerPixel, InvertRGBA32Job, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_PerPixel, InvertRGBA32Job, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_PerPixel, GrayscaleRGBA32Job, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_PerPixel, GrayscaleRGBA32Job, false)->Unit(benchmark::kMillisecond)->UseRealTime();

// Full HD RGBA8 on one thread, against OpenCV's filters with the same edge rule, and against copying the
// buffer (the bound for a filter that reads and writes every byte once).
constexpr int FULL_W = 1920;
constexpr int FULL_H = 1080;
constexpr int FULL_PIXELS = FULL_W * FULL_H;

std::vector<RGBA32> FullHdNoise() {
    std::mt19937 generator(3);
    std::vector<RGBA32> pixels(FULL_PIXELS);
    for (RGBA32& pixel : pixels) {
        // One 32-bit draw fills four channels, lowest byte first: 0x12345678 gives 0x78, 0x56,
        // 0x34 and 0x12. The last shift needs no mask, since nothing lies above bit 31. Alpha is
        // therefore random as well.
        const auto bits = generator();
        pixel = RGBA32(Int4{static_cast<int>(bits & 0xFF), static_cast<int>(bits >> 8 & 0xFF),
                            static_cast<int>(bits >> 16 & 0xFF), static_cast<int>(bits >> 24)});
    }
    return pixels;
}

// Member order matters: the two matrices wrap the vectors' memory without copying, so the vectors
// must be initialised first and never resized. A copied FullHd would have matrices still pointing
// into the source object.
struct FullHd {
    std::vector<RGBA32> pixels = FullHdNoise();
    // Starting as a copy gives the target the right size for memcpy and for OpenCV to write into.
    std::vector<RGBA32> target = pixels;
#ifdef GATECRASH_HAS_OPENCV
    cv::Mat source{FULL_H, FULL_W, CV_8UC4, pixels.data()};
    cv::Mat destination{FULL_H, FULL_W, CV_8UC4, target.data()};
    FullHd() {
        // This setting holds for the whole process, so it stays in force for later benchmarks too.
        cv::setNumThreads(1);
    }
#endif

    SideBySide::Peer Memcpy() {
        // The callable keeps a pointer to this object, so the image must stay in place for as long
        // as the peer is used.
        return {"memcpy", [this] {
                    std::memcpy(target.data(), pixels.data(), pixels.size() * sizeof(RGBA32));
                    benchmark::DoNotOptimize(target.data());
                }};
    }
};

// Our blur job of `extent` (radius or sigma) over the image, against the peers given.
template <class Job, class Extent>
void RunBlur(benchmark::State& state, FullHd& image, Extent extent,
             const std::vector<SideBySide::Peer>& peers) {
    SideBySide::Run(
        state, 1,
        [&] {
            // Works on image.pixels, the same memory that the OpenCV source matrix wraps.
            Job job(image.pixels, FULL_W, FULL_H, extent);
            JobScheduler::Run(job);
        },
        peers);
}

void BM_FullHdBoxBlur(benchmark::State& state) {
    FullHd image;
    const auto r = static_cast<int>(state.range(0));
    std::vector<SideBySide::Peer> peers;
#ifdef GATECRASH_HAS_OPENCV
    // OpenCV takes the full window width rather than a radius, so radius 2 becomes 5 by 5 and
    // radius 7 becomes 15 by 15.
    const cv::Size window(2 * r + 1, 2 * r + 1);
    peers.push_back({"cv::blur", [&] {
                         cv::blur(image.source, image.destination, window, cv::Point(-1, -1),
                                  cv::BORDER_REPLICATE);
                     }});
#endif
    RunBlur<BoxBlurRGBA32Job>(state, image, r, peers);
}
BENCHMARK(BM_FullHdBoxBlur)->Arg(2)->Arg(7)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_FullHdGaussianBlur(benchmark::State& state) {
    FullHd image;
    const auto sigma = static_cast<float>(state.range(0));
    std::vector<SideBySide::Peer> peers;
#ifdef GATECRASH_HAS_OPENCV
    // The empty size lets OpenCV derive the kernel size from sigma. Sigma and the image are
    // captured by reference, which is fine because both live until RunBlur returns.
    peers.push_back(
        {"cv::GaussianBlur",
         [&] { cv::GaussianBlur(image.source, image.destination, {}, sigma, sigma, cv::BORDER_REPLICATE); }});
#endif
    RunBlur<GaussianBlurRGBA32Job>(state, image, sigma, peers);
}
BENCHMARK(BM_FullHdGaussianBlur)->Arg(2)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

// The per-pixel jobs over the whole buffer on this thread, then through the workers.
template <class Job, bool SCHEDULED> void BM_FullHdPerPixel(benchmark::State& state) {
    FullHd image;
    SideBySide::Run(state, 1,
                    [&] {
                        Job job = MakeJob<Job>(image.pixels, FULL_W);
                        // Chosen at compile time: the workers if scheduled, otherwise one
                        // ExecuteRange call over the full length where the job has that method,
                        // and the index-by-index loop for the others.
                        if constexpr (SCHEDULED)
                            JobScheduler::RunParallelFor(job);
                        else if constexpr (requires { job.ExecuteRange(0, 1); })
                            job.ExecuteRange(0, job.Length());
                        else
                            RunSerially(job);
                    },
                    {image.Memcpy()});
}
BENCHMARK_TEMPLATE(BM_FullHdPerPixel, GrayscaleRGBA32Job, false)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_FullHdPerPixel, InvertRGBA32Job, false)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_FullHdPerPixel, EdgeDetectRGBA32Job, false)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);
// The memcpy peer still runs as a single plain copy here, so only the job's side is spread over
// workers.
BENCHMARK_TEMPLATE(BM_FullHdPerPixel, GrayscaleRGBA32Job, true)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_FullHdPerPixel, InvertRGBA32Job, true)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

} // namespace

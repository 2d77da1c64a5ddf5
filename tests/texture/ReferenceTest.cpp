// Every job against a plain per-channel implementation of its formulas, on odd sizes and in every format it
// comes in, so that the fast loops cannot drift from the filters' definitions.
#include "texture/BoxBlurJob.h"
#include "texture/EdgeDetectJob.h"
#include "texture/GaussianBlurJob.h"
#include "texture/GrayscaleJob.h"
#include "texture/InvertJob.h"
#include "texture/JobScheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace gatecrash::RawTextureJobs {
namespace {

struct Size {
    int w;
    int h;
};

// Odd widths and heights, a single pixel, single rows and columns, and a row wide enough for the windows of
// 16-bit channels to pass 2^24.
const std::vector<Size> SIZES{{1, 1}, {7, 1}, {1, 9}, {5, 3}, {37, 23}, {259, 3}};

// Carries a list of pixel types and no data, so a test can name its formats in one argument and
// have them deduced from it.
template <class... Pixels> struct Formats {};
using BlurFormats = Formats<std::uint16_t, RG32, RGB24, RGB48, RGBA32, RGBA64>;

// Calls `fn` once per format, in list order, by folding over the comma operator. Each call sits in
// its own lambda so that the trace ends with it; a failure then names just the format it came
// from.
template <class... Pixels, class Fn> void ForEachFormat(Formats<Pixels...>, Fn&& fn) {
    (
        [&] {
            SCOPED_TRACE(typeid(Pixels).name());
            fn(std::type_identity<Pixels>{});
        }(),
        ...);
}

// Channels drawn at random, with many at 0 and at the channel's top to reach the clamps and wraps.
template <class Pixel> std::vector<Pixel> Noise(std::size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    // One draw in eight gives 0 and one in eight gives `top`; the other six are uniform over 0 to
    // `top`, ends included.
    const auto value = [&generator](int top) {
        const int pick = std::uniform_int_distribution<int>(0, 7)(generator);
        if (pick == 0) return 0;
        if (pick == 1) return top;
        return std::uniform_int_distribution<int>(0, top)(generator);
    };
    std::vector<Pixel> pixels(count);
    for (Pixel& pixel : pixels) {
        // The packed format's fields differ in width, so a single top value for its channels would
        // not do here.
        if constexpr (std::is_same_v<Pixel, RGB565>) {
            pixel = RGB565(value(31), value(63), value(31));
        } else {
            constexpr int TOP = std::numeric_limits<ChannelOf<Pixel>>::max();
            for (int c = 0; c < PixelLayout<Pixel>::CHANNELS; ++c)
                SetChannel(pixel, c, static_cast<ChannelOf<Pixel>>(value(TOP)));
        }
    }
    return pixels;
}

// Answers with text so that a failed comparison prints where the images part. It walks `expected`,
// so `actual` must hold at least as many pixels.
template <class Pixel>
std::string FirstDifference(const std::vector<Pixel>& actual, const std::vector<Pixel>& expected) {
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (!(actual[i] == expected[i])) return "first difference at pixel " + std::to_string(i);
    return "";
}

// One running-sum pass over every line (rows, or columns when `vertical`), edge pixels repeated, sums in
// single precision, halves rounded to even.
template <class Pixel>
std::vector<Pixel> ReferenceBoxPass(const std::vector<Pixel>& src, Size size, int r, bool vertical) {
    const int lines = vertical ? size.w : size.h;
    const int length = vertical ? size.h : size.w;
    // Clamping `k` repeats the edge pixels on both sides and also serves windows longer than the
    // line. `line` is a column when `vertical`, a row otherwise.
    const auto at = [&](int line, int k) -> const Pixel& {
        k = std::clamp(k, 0, length - 1);
        return src[static_cast<std::size_t>(vertical ? k * size.w + line : line * size.w + k)];
    };
    constexpr auto TOP = static_cast<float>(std::numeric_limits<ChannelOf<Pixel>>::max());
    // Multiplying by the reciprocal can round differently from dividing by the width, and the
    // comparison is exact, so this form matters.
    const float iarr = 1.0f / static_cast<float>(r + r + 1);
    std::vector<Pixel> dst = src;
    for (int line = 0; line < lines; ++line)
        for (int c = 0; c < PixelLayout<Pixel>::CHANNELS; ++c) {
            // Starts with the window centred one pixel before the line: r + 1 copies of the first
            // pixel, then pixels 0 to r - 1. With r = 1 that is p0 + p0 + p0; the first step adds
            // p1 and takes away a p0, leaving p0 + p0 + p1, the window around pixel 0.
            float sum = static_cast<float>(r + 1) * static_cast<float>(GetChannel(at(line, 0), c));
            for (int k = 0; k < r; ++k)
                sum += static_cast<float>(GetChannel(at(line, k), c));
            for (int k = 0; k < length; ++k) {
                // The difference is formed first and then added in one rounding step. That order
                // counts once sums pass 2^24, where single precision skips odd integers: a window
                // of 259 channels at 65535 sums to 16973565, above 16777216.
                sum += static_cast<float>(GetChannel(at(line, k + r), c)) -
                       static_cast<float>(GetChannel(at(line, k - r - 1), c));
                Pixel& out = dst[static_cast<std::size_t>(vertical ? k * size.w + line : line * size.w + k)];
                // Rounding error carried along the line can push the mean slightly past the
                // channel's ends, hence the clamp before the cast.
                SetChannel(out, c,
                           static_cast<ChannelOf<Pixel>>(std::clamp(std::nearbyint(sum * iarr), 0.0f, TOP)));
            }
        }
    return dst;
}

// Rows go first, and their result is rounded to channel width before the columns read it, so
// swapping the passes could change pixels.
template <class Pixel>
std::vector<Pixel> ReferenceBoxBlur(const std::vector<Pixel>& image, Size size, int r) {
    return ReferenceBoxPass(ReferenceBoxPass(image, size, r, false), size, r, true);
}

template <class Pixel>
std::vector<Pixel> ReferenceGaussianBlur(std::vector<Pixel> image, Size size, float sigma) {
    const float n = 3.0f;
    // Picks odd box widths whose three passes approximate the Gaussian: `m` passes of `wl`, the
    // rest of `wl + 2`. For sigma = 2 the root of 17 floors to 4, which drops to 3; mIdeal is -24
    // / -16 = 1.5, rounded to 2, so the radii are 1, 1 and 2.
    auto wl = static_cast<int>(std::floor(std::sqrt(12.0f * sigma * sigma / n + 1.0f)));
    if (wl % 2 == 0) --wl;
    const auto wlf = static_cast<float>(wl);
    const float mIdeal =
        (12.0f * sigma * sigma - n * wlf * wlf - 4.0f * n * wlf - 3.0f * n) / (-4.0f * wlf - 4.0f);
    const auto m = static_cast<int>(std::nearbyint(mIdeal));
    for (int k = 0; k < 3; ++k)
        image = ReferenceBoxBlur(image, size, ((k < m ? wl : wl + 2) - 1) / 2);
    return image;
}

template <class Pixel> int ColourSum(const Pixel& pixel) {
    int sum = 0;
    for (int c = 0; c < PixelLayout<Pixel>::COLOR_CHANNELS; ++c)
        sum += GetChannel(pixel, c);
    return sum;
}

// Reads from `image` and writes to a copy, so no pixel sees a neighbour already turned into an
// edge value, and channels outside COLOR_CHANNELS are kept.
template <class Pixel> std::vector<Pixel> ReferenceEdgeDetect(const std::vector<Pixel>& image, int w) {
    const int last = static_cast<int>(image.size()) - 1;
    std::vector<Pixel> out = image;
    for (int i = 0; i <= last; ++i) {
        // A pixel in the last column or the bottom row stands in for its own missing neighbour,
        // which makes that step 0.
        const int right = (i + 1) % w == 0 ? i : i + 1;
        const int lower = i + w > last ? i : i + w;
        const int own = ColourSum(image[static_cast<std::size_t>(i)]);
        const int e = std::max(std::abs(own - ColourSum(image[static_cast<std::size_t>(lower)])),
                               std::abs(own - ColourSum(image[static_cast<std::size_t>(right)])));
        // The step is a difference of channel sums and may exceed one channel; the cast keeps its
        // low bits, so 765 in 8 bits becomes 253.
        for (int c = 0; c < PixelLayout<Pixel>::COLOR_CHANNELS; ++c)
            SetChannel(out[static_cast<std::size_t>(i)], c, static_cast<ChannelOf<Pixel>>(e));
    }
    return out;
}

template <class Pixel> std::vector<Pixel> ReferenceGrayscale(std::vector<Pixel> image) {
    for (Pixel& pixel : image) {
        // The weights add up to 100, so greys keep their value, and the division drops the
        // fraction: pure 8-bit red gives 7650 / 100 = 76.
        const long long g = (30LL * pixel.R + 59LL * pixel.G + 11LL * pixel.B) / 100;
        pixel.R = pixel.G = pixel.B = static_cast<ChannelOf<Pixel>>(g);
    }
    return image;
}

template <class Pixel> std::vector<Pixel> ReferenceInvert(std::vector<Pixel> image) {
    for (Pixel& pixel : image) {
        if constexpr (std::is_same_v<Pixel, RGB565>) {
            pixel = RGB565(31 - pixel.R(), 63 - pixel.G(), 31 - pixel.B());
        } else {
            constexpr int TOP = std::numeric_limits<ChannelOf<Pixel>>::max();
            for (int c = 0; c < PixelLayout<Pixel>::COLOR_CHANNELS; ++c)
                SetChannel(pixel, c, static_cast<ChannelOf<Pixel>>(TOP - GetChannel(pixel, c)));
        }
    }
    return image;
}

std::string Describe(Size size, double extent) {
    return std::to_string(size.w) + " x " + std::to_string(size.h) + ", extent " + std::to_string(extent);
}

TEST(ReferenceTest, BoxBlurMatchesRunningSumsInEveryFormat) {
    ForEachFormat(BlurFormats{}, []<class Pixel>(std::type_identity<Pixel>) {
        unsigned seed = 1;
        // Radius 0 must return the image unchanged, and 129 makes the 259-wide window that spans
        // the widest row. Each case draws its image from its own seed.
        for (const Size size : SIZES)
            for (const int r : {0, 1, 2, 7, 40, 129}) {
                const std::vector<Pixel> original =
                    Noise<Pixel>(static_cast<std::size_t>(size.w * size.h), seed++);
                std::vector<Pixel> pixels = original;
                // The job blurs `pixels` in place, which is why the reference starts from the
                // untouched copy.
                BoxBlurJob<Pixel> job(pixels, size.w, size.h, r);
                JobScheduler::Run(job);
                EXPECT_EQ(FirstDifference(pixels, ReferenceBoxBlur(original, size, r)), "")
                    << Describe(size, r);
            }
    });
}

TEST(ReferenceTest, GaussianBlurMatchesThreeReferenceBoxBlursInEveryFormat) {
    ForEachFormat(BlurFormats{}, []<class Pixel>(std::type_identity<Pixel>) {
        unsigned seed = 100;
        // Sigma 0.5 ends in three zero radii and leaves the image as it is, while 40 gives radii
        // 39, 39 and 40, whose windows are longer than every line but the 259-wide rows.
        for (const Size size : SIZES)
            for (const float sigma : {0.5f, 1.0f, 2.0f, 5.5f, 40.0f}) {
                const std::vector<Pixel> original =
                    Noise<Pixel>(static_cast<std::size_t>(size.w * size.h), seed++);
                std::vector<Pixel> pixels = original;
                GaussianBlurJob<Pixel> job(pixels, size.w, size.h, sigma);
                JobScheduler::Run(job);
                EXPECT_EQ(FirstDifference(pixels, ReferenceGaussianBlur(original, size, sigma)), "")
                    << Describe(size, sigma);
            }
    });
}

// A job that can be built from a span and an int gets the row width as well; the others get just
// the pixels.
template <class Job, class Pixel> Job MakeJob(std::vector<Pixel>& pixels, int w) {
    if constexpr (std::is_constructible_v<Job, std::span<Pixel>, int>)
        return Job(pixels, w);
    else
        return Job{pixels};
}

// Small batches split the image into ranges of odd lengths on the workers.
template <class Job, class Pixel, class Reference> void CheckPerPixel(Reference&& reference, unsigned seed) {
    // A job that looks at neighbours must still use their original values where two ranges meet,
    // since the reference does.
    for (const Size size : SIZES)
        for (const int batch : {1, 13, JobScheduler::DEFAULT_BATCH}) {
            const std::vector<Pixel> original =
                Noise<Pixel>(static_cast<std::size_t>(size.w * size.h), seed++);
            std::vector<Pixel> pixels = original;
            Job job = MakeJob<Job>(pixels, size.w);
            JobScheduler::RunParallelFor(job, batch);
            EXPECT_EQ(FirstDifference(pixels, reference(original, size.w)), "") << Describe(size, batch);
        }
}

TEST(ReferenceTest, EdgeDetectMatchesNeighbourStepsInEveryFormat) {
    ForEachFormat(BlurFormats{}, []<class Pixel>(std::type_identity<Pixel>) {
        CheckPerPixel<EdgeDetectJob<Pixel>, Pixel>(
            [](const auto& image, int w) { return ReferenceEdgeDetect(image, w); }, 200);
    });
}

TEST(ReferenceTest, GrayscaleMatchesExactWeightedSumInEveryFormat) {
    // One- and two-channel formats are left out because the weighted sum needs R, G and B members.
    ForEachFormat(Formats<RGB24, RGB48, RGBA32, RGBA64>{}, []<class Pixel>(std::type_identity<Pixel>) {
        CheckPerPixel<GrayscaleJob<Pixel>, Pixel>(
            [](const auto& image, int) { return ReferenceGrayscale(image); }, 300);
    });
}

// The 8-bit path works on blocks of pixels with its own division: one colour for every weighted sum that
// 8-bit channels can make, at an offset that leaves the blocks unaligned, goes through it.
TEST(ReferenceTest, GrayscaleRGBA32BlocksAreExactForEveryWeightedSum) {
    // Sums run from 0 to 100 * 255 = 25500, hence 25501 flags. They cut 16777216 colours down to
    // one for each sum that occurs.
    std::vector<bool> seen(100 * 255 + 1);
    std::vector<RGBA32> original(3);
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b) {
                const auto weighted = static_cast<std::size_t>(30 * r + 59 * g + 11 * b);
                if (seen[weighted]) continue;
                seen[weighted] = true;
                // Alpha is derived from the sum, so it varies between pixels and a job that lost
                // or swapped alphas would not match.
                original.push_back(RGBA32(Int4{r, g, b, static_cast<int>(weighted)}));
            }
    std::vector<RGBA32> pixels = original;
    GrayscaleRGBA32Job job{std::span(pixels).subspan(3)};
    // Called directly on the whole length, so no scheduler batch cuts the blocks short.
    job.ExecuteRange(0, job.Length());
    EXPECT_EQ(FirstDifference(pixels, ReferenceGrayscale(original)), "");
}

TEST(ReferenceTest, InvertMatchesChannelComplementsInEveryFormat) {
    ForEachFormat(Formats<std::uint8_t, std::uint16_t, RG32, RGB24, RGB48, RGB565, RGBA32, RGBA64>{},
                  []<class Pixel>(std::type_identity<Pixel>) {
                      CheckPerPixel<InvertJob<Pixel>, Pixel>(
                          [](const auto& image, int) { return ReferenceInvert(image); }, 400);
                  });
}

} // namespace
} // namespace gatecrash::RawTextureJobs

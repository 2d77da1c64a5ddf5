/*
 * Checks the box and Gaussian blur jobs on images small enough to work out by hand and on
 * repeatable noise. Most tests go through BoxBlur, which builds a job over the caller's pixels and
 * runs it, so the result appears in the same vector. The Gaussian tests use those box blurs as
 * their reference. Others look at the jobs' argument checks, scratch copy and rounding directly.
 */
#include "texture/BoxBlurJob.h"
#include "texture/GaussianBlurJob.h"
#include "texture/JobScheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

namespace gatecrash::RawTextureJobs {
namespace {

constexpr int SIDE = 16;

// The fixed seed gives the same pixels on each run. The braces also fix the order of the four
// generator calls, which function arguments would not.
std::vector<RGBA32> Noise(int count) {
    std::mt19937 generator(7);
    std::uniform_int_distribution<int> channel(0, 255);
    std::vector<RGBA32> pixels(static_cast<std::size_t>(count));
    for (RGBA32& pixel : pixels)
        pixel = RGBA32(Int4{channel(generator), channel(generator), channel(generator), channel(generator)});
    return pixels;
}

template <class Pixel> void BoxBlur(std::vector<Pixel>& pixels, int w, int h, int r) {
    BoxBlurJob<Pixel> job(pixels, w, h, r);
    JobScheduler::Run(job);
}

TEST(BoxBlurJobTest, RadiusZeroLeavesImageUnchanged) {
    const std::vector<RGBA32> original = Noise(SIDE * SIDE);
    std::vector<RGBA32> pixels = original;
    BoxBlur(pixels, SIDE, SIDE, 0);
    EXPECT_EQ(pixels, original);
}

TEST(BoxBlurJobTest, AveragesRunningWindowWithEdgePixelsRepeated) {
    // Identical rows: the vertical pass keeps them, the horizontal one averages three columns, and the last
    // column counts its own pixel twice.
    const std::vector<std::uint16_t> row{0, 0, 30, 0, 60};
    std::vector<std::uint16_t> pixels;
    for (int y = 0; y < 3; ++y)
        pixels.insert(pixels.end(), row.begin(), row.end());
    // Column 3 averages 30, 0 and 60 to 30; column 4 averages 0, 60 and 60 to 40.
    BoxBlur(pixels, 5, 3, 1);
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(std::vector<std::uint16_t>(pixels.begin() + y * 5, pixels.begin() + y * 5 + 5),
                  (std::vector<std::uint16_t>{0, 10, 10, 30, 40}));
}

TEST(BoxBlurJobTest, BlursBothDirections) {
    std::vector<RGB24> pixels(9);
    // Each window of three holds the centre exactly once, even at the edges. One pass spreads 9,
    // 18, 27 as 3, 6, 9 along a line and the other as 1, 2, 3 over the whole image, with no
    // rounding involved.
    pixels[4] = RGB24(9, 18, 27);
    BoxBlur(pixels, 3, 3, 1);
    for (const RGB24& pixel : pixels)
        ASSERT_EQ(pixel, RGB24(1, 2, 3));
}

TEST(BoxBlurJobTest, RadiusWiderThanImageStaysInsideBuffer) {
    std::vector<RG32> pixels{{0, 0}, {300, 600}};
    BoxBlur(pixels, 2, 1, 4);
    // Five of nine window slots repeat the left pixel and four the right one.
    EXPECT_EQ(pixels[0], RG32(133, 267));
}

TEST(BoxBlurJobTest, EmptyExtentDoesNothingAndBadArgumentsThrow) {
    std::vector<std::uint16_t> pixels{1, 2, 3, 4};
    // A zero width or height is accepted although the buffer holds four pixels.
    BoxBlur(pixels, 4, 0, 1);
    BoxBlur(pixels, 0, 4, 1);
    EXPECT_EQ(pixels, (std::vector<std::uint16_t>{1, 2, 3, 4}));
    EXPECT_THROW(BoxBlurR16Job(pixels, 2, 2, -1), std::invalid_argument);
    // The radius is valid here, so the size must cause the throw: 4 x 2 needs eight pixels and
    // there are four.
    EXPECT_THROW(BoxBlurR16Job(pixels, 4, 2, 0), std::invalid_argument);
    EXPECT_THROW(GaussianBlurR16Job(pixels, 3, 3, 1.0f), std::invalid_argument);
}

TEST(BoxBlurJobTest, NextJobOfTheSameSizeReusesTheScratchCopy) {
    std::vector<RGBA32> pixels = Noise(SIDE * SIDE);
    const RGBA32* first = nullptr;
    {
        // The inner scope ends this job before the next one is built, which frees its scratch copy
        // for reuse. The saved pointer is only compared, never read through.
        BoxBlurRGBA32Job job(pixels, SIDE, SIDE, 1);
        first = job.copy.data();
    }
    GaussianBlurRGBA32Job next(pixels, SIDE, SIDE, 1.0f);
    EXPECT_EQ(next.copy.data(), first);
    EXPECT_TRUE(std::equal(next.copy.begin(), next.copy.end(), pixels.begin()));
}

TEST(BoxBlurJobTest, RoundsHalvesToEven) {
    // Halves alone tell this from ordinary rounding: 2.5 goes down to 2 while 1.5 goes up to 2. A
    // float still holds 65534.5 exactly, so the rule is also tested near the top of the 16-bit
    // range.
    for (const auto& [value, rounded] : std::vector<std::pair<float, float>>{
             {0.5f, 0.0f}, {1.5f, 2.0f}, {2.5f, 2.0f}, {3.49f, 3.0f}, {65534.5f, 65534.0f}, {7.0f, 7.0f}})
        EXPECT_EQ(RoundHalfEven(value), rounded) << value;
}

// One sigma with the three box widths the job should choose and the radii that match them. A
// radius is (width - 1) / 2, so widths 3, 3, 5 go with radii 1, 1, 2, and width 1 changes nothing.
struct GaussCase {
    float sigma;
    std::vector<float> boxes;
    std::vector<int> radii;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter.
void PrintTo(const GaussCase& gauss, std::ostream* out) {
    *out << "sigma " << gauss.sigma;
}

class GaussianBlurJobTest : public ::testing::TestWithParam<GaussCase> {};

TEST_P(GaussianBlurJobTest, MatchesThreeBoxBlursOfMatchedWidths) {
    const GaussCase& gauss = GetParam();
    const std::vector<RGBA32> original = Noise(SIDE * SIDE);
    std::vector<RGBA32> expected = original;
    // Each blur starts from the rounded result of the one before, so the job has to round between
    // its passes in the same way to match exactly.
    for (int r : gauss.radii)
        BoxBlur(expected, SIDE, SIDE, r);

    std::vector<RGBA32> pixels = original;
    GaussianBlurRGBA32Job job(pixels, SIDE, SIDE, gauss.sigma);
    JobScheduler::Run(job);
    EXPECT_EQ(job.boxes, gauss.boxes);
    EXPECT_EQ(pixels, expected);
    // Guards against a reference and a job that both leave the image untouched.
    EXPECT_NE(pixels, original);
}

INSTANTIATE_TEST_SUITE_P(Sigmas, GaussianBlurJobTest,
                         ::testing::Values(GaussCase{1.0f, {1, 1, 3}, {0, 0, 1}},
                                           GaussCase{2.0f, {3, 3, 5}, {1, 1, 2}}));

} // namespace
} // namespace gatecrash::RawTextureJobs

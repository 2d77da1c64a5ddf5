/*
 * Checks the invert, grayscale and edge detection jobs across pixel formats, with expected values
 * worked out by hand. RunOver builds a job that needs only the pixels, runs it in parallel and
 * returns the result. Edge detection also needs the image width, so its tests construct the job
 * themselves. Large images exercise the split across workers, and tiny ones pin the arithmetic and
 * the borders.
 */
#include "texture/EdgeDetectJob.h"
#include "texture/GrayscaleJob.h"
#include "texture/InvertJob.h"
#include "texture/JobScheduler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace gatecrash::RawTextureJobs {
namespace {

// Enough pixels to be split into several batches on the workers.
constexpr int MANY = 5000;

// The vector is taken by value, so the job edits this copy and the caller's pixels stay as they
// were. Only Job has to be named; Pixel follows from the argument.
template <class Job, class Pixel> std::vector<Pixel> RunOver(std::vector<Pixel> pixels) {
    Job job{pixels};
    JobScheduler::RunParallelFor(job, 64);
    return pixels;
}

TEST(InvertJobTest, ComplementsColourChannelsAndKeepsAlpha) {
    const auto rgba = RunOver<InvertRGBA32Job>(std::vector<RGBA32>(MANY, RGBA32{10, 20, 30, 40}));
    for (const RGBA32& pixel : rgba)
        ASSERT_EQ(pixel, (RGBA32{245, 235, 225, 40}));

    EXPECT_EQ(RunOver<InvertByteJob>(std::vector<std::uint8_t>{0x0F}).front(), 0xF0);
    EXPECT_EQ(RunOver<InvertR16Job>(std::vector<std::uint16_t>{0x1234}).front(), 0xEDCB);
    EXPECT_EQ(RunOver<InvertRG32Job>(std::vector<RG32>{{1, 65535}}).front(), (RG32{65534, 0}));
    EXPECT_EQ(RunOver<InvertRGB48Job>(std::vector<RGB48>{{0, 1, 2}}).front(), (RGB48{65535, 65534, 65533}));
    EXPECT_EQ(RunOver<InvertRGBA64Job>(std::vector<RGBA64>{{0, 1, 2, 7}}).front(),
              (RGBA64{65535, 65534, 65533, 7}));

    // The channels have different ranges: red and blue are 5 bits wide, green 6. The results are
    // 31 - 1 = 30, 63 - 2 = 61 and 31 - 3 = 28.
    const RGB565 inverted = RunOver<InvertRGB565Job>(std::vector<RGB565>{{1, 2, 3}}).front();
    EXPECT_EQ(inverted.R(), 30);
    EXPECT_EQ(inverted.G(), 61);
    EXPECT_EQ(inverted.B(), 28);
}

TEST(GrayscaleJobTest, TruncatesWeightedSumAndKeepsAlpha) {
    // 10 x 0.3 + 20 x 0.59 + 30 x 0.11 is 18.1, which is cut to 18 and written to all three
    // channels.
    EXPECT_EQ(RunOver<GrayscaleRGB24Job>(std::vector<RGB24>{{10, 20, 30}}).front(), (RGB24{18, 18, 18}));
    EXPECT_EQ(RunOver<GrayscaleRGB24Job>(std::vector<RGB24>{{100, 100, 100}}).front(),
              (RGB24{100, 100, 100}));
    EXPECT_EQ(RunOver<GrayscaleRGBA32Job>(std::vector<RGBA32>{{10, 20, 30, 77}}).front(),
              (RGBA32{18, 18, 18, 77}));
    EXPECT_EQ(RunOver<GrayscaleRGB48Job>(std::vector<RGB48>{{65535, 65535, 65535}}).front(),
              (RGB48{65535, 65535, 65535}));
    // Only red is set, so the result shows its weight alone: 1000 x 0.3 = 300.
    const auto many = RunOver<GrayscaleRGBA64Job>(std::vector<RGBA64>(MANY, RGBA64{1000, 0, 0, 5}));
    for (const RGBA64& pixel : many)
        ASSERT_EQ(pixel, (RGBA64{300, 300, 300, 5}));
}

// In single precision 7 x 0.3 + 7 x 0.59 + 7 x 0.11 falls just short of 7; the exact sum does not.
TEST(GrayscaleJobTest, GrayPixelKeepsItsLevelInEveryWidth) {
    // A gray input must come back unchanged, so the input serves as the expected output. All 256
    // levels are tried because a shortfall in the sum would show only at some of them.
    std::vector<RGBA32> bytes;
    for (int level = 0; level < 256; ++level)
        bytes.emplace_back(level, level, level, 1);
    const auto grayBytes = RunOver<GrayscaleRGBA32Job>(bytes);
    EXPECT_EQ(grayBytes, bytes);

    // The same check over all 65536 levels of a 16-bit channel.
    std::vector<RGB48> words;
    for (int level = 0; level < 65536; ++level)
        words.emplace_back(level, level, level);
    const auto grayWords = RunOver<GrayscaleRGB48Job>(words);
    EXPECT_EQ(grayWords, words);
}

TEST(EdgeDetectJobTest, UniformImageHasNoEdges) {
    // The width of 100 divides the 5000 pixels into 50 whole rows, as the job requires.
    std::vector<RGBA32> pixels(MANY, RGBA32{50, 60, 70, 9});
    EdgeDetectRGBA32Job job(pixels, 100);
    JobScheduler::RunParallelFor(job, 64);
    for (const RGBA32& pixel : pixels)
        ASSERT_EQ(pixel, (RGBA32{0, 0, 0, 9}));
}

TEST(EdgeDetectJobTest, TakesLargerStepToRightOrBelowAndComparesLastRowAndColumnWithItself) {
    // 3 x 2:  1  4  4
    //         9  4  0
    std::vector<std::uint16_t> pixels{1, 4, 4, 9, 4, 0};
    EdgeDetectR16Job job(pixels, 3);
    JobScheduler::RunParallelFor(job);
    // Pixel 0 differs by 3 from its right neighbour and by 8 from the one below, so it gets 8.
    // Pixel 3 is in the last row, where only the step 9 - 4 = 5 counts. The values compared are
    // the original ones: had pixel 3 already become 5, pixel 0 would get 4.
    EXPECT_EQ(pixels, (std::vector<std::uint16_t>{8, 0, 4, 5, 4, 0}));
}

TEST(EdgeDetectJobTest, SumsColourChannelsCutToChannelWidth) {
    // The step of 3 x 255 does not fit a byte: only its low 8 bits are kept.
    std::vector<RGB24> pixels{{255, 255, 255}, {0, 0, 0}};
    EdgeDetectRGB24Job job(pixels, 2);
    JobScheduler::RunParallelFor(job);
    // 765 - 2 x 256 = 253, and the one sum goes to each channel.
    EXPECT_EQ(pixels[0], (RGB24{253, 253, 253}));

    std::vector<RG32> pairs{{1, 2}, {10, 20}};
    EdgeDetectRG32Job pairJob(pairs, 2);
    JobScheduler::RunParallelFor(pairJob);
    // The steps 9 and 18 add up to 27, which fits the 16-bit channels uncut.
    EXPECT_EQ(pairs[0], (RG32{27, 27}));
}

TEST(EdgeDetectJobTest, RejectsNonPositiveWidthAndPartialLastRow) {
    std::vector<std::uint16_t> pixels(5);
    EXPECT_THROW(EdgeDetectR16Job(pixels, 0), std::invalid_argument);
    // The last pixel of a partial row would look for its right neighbour past the buffer's end.
    EXPECT_THROW(EdgeDetectR16Job(pixels, 2), std::invalid_argument);
    // Five pixels at width 5 form one complete row, so a single row is enough.
    EXPECT_NO_THROW(EdgeDetectR16Job(pixels, 5));
}

} // namespace
} // namespace gatecrash::RawTextureJobs

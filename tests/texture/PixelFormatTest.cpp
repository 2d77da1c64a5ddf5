/*
 * Pins down what the pixel types do with values too large for a channel: arithmetic wraps,
 * conversion truncates, and the packed 5-6-5 format masks its fields.
 */
#include "texture/RG32.h"
#include "texture/RGB565.h"
#include "texture/RgbPixel.h"
#include "texture/RgbaPixel.h"

#include <gtest/gtest.h>

namespace gatecrash::RawTextureJobs {
namespace {

TEST(PixelFormatTest, ArithmeticWrapsAtChannelWidth) {
    EXPECT_EQ(RG32(65535, 1) + RG32(1, 1), RG32(0, 2));
    EXPECT_EQ(RGB24(0, 5, 200) - RGB24(1, 5, 100), RGB24(255, 0, 100));
    EXPECT_EQ(RGBA64(1, 2, 3, 4) + RGBA64(65535, 0, 0, 65535), RGBA64(0, 2, 3, 3));
}

TEST(PixelFormatTest, IntegerVectorConversionTruncatesToChannelWidth) {
    // 300 keeps its low eight bits, 300 - 256 = 44, and -1 becomes 255.
    EXPECT_EQ(RGB24(Int3{300, -1, 7}), RGB24(44, 255, 7));
    EXPECT_EQ(static_cast<Int2>(RG32(65535, 3)), (Int2{65535, 3}));
}

TEST(PixelFormatTest, Rgb565PacksMaskedFields) {
    const RGB565 packed(33, 64, 31);
    EXPECT_EQ(packed.R(), 1);
    EXPECT_EQ(packed.G(), 0);
    EXPECT_EQ(packed.B(), 31);
    EXPECT_EQ(RGB565(31, 63, 31).Value, 0xFFFF);
    EXPECT_EQ(RGB565(1, 0, 0).Value, 1 << 11);

    // A set bit comes back in place, as 1 << 11 and not as 1; positions past the width give 0.
    EXPECT_EQ(packed.BIT(11), 1 << 11);
    EXPECT_EQ(packed.BIT(12), 0);
    EXPECT_EQ(packed.BIT(16), 0);
    EXPECT_EQ(RGB565::BIT(7, 0x80), 0x80);
    EXPECT_EQ(RGB565::BIT(8, 0xFF), 0);
}

} // namespace
} // namespace gatecrash::RawTextureJobs

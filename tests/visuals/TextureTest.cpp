/*
 * Checks pixel storage in textures: what each format keeps of a colour, how reads wrap at the
 * edges, and how raw bytes, PNG data, compression and GPU copies treat the pixels. Most tests
 * start from a small pattern whose six pixels all differ, so a swapped row, column or channel
 * shows up as a mismatch. Refused operations are checked from two sides, by the logged error or
 * thrown exception and by the pixels staying as they were. The last test covers the rect check in
 * sprite creation.
 */
#include "platform/visuals/ImageConversion.h"
#include "platform/visuals/Sprite.h"
#include "platform/visuals/Texture2D.h"
#include "support/EngineFixture.h"

#include <vector>

using namespace gatecrash::platform;

namespace {

class TextureTest : public gatecrash::testing::EngineFixture {};

// A tolerance of 0 demands exact equality, which the float format and the untouched-pixel check
// rely on. The label names the format in a failure message.
void ExpectColor(const Color& actual, const Color& expected, float tolerance, const char* label = "") {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << label;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << label;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << label;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << label;
}

// A 3 x 2 texture whose pixels all differ.
Texture2D Pattern(TextureFormat format = TextureFormat::RGBA32) {
    // Red is 0, 40, 80 and alpha 255, 205, 155 from left to right, while green is 0 in the bottom
    // row and 100 in the top one. The values start as whole bytes, so 8-bit formats can hold them
    // without rounding.
    Texture2D texture(3, 2, format, false);
    texture.name = "pattern";
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            texture.SetPixel(x, y,
                             Color32(static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(100 * y), 7,
                                     static_cast<std::uint8_t>(255 - 50 * x))
                                 .ToColor());
    return texture;
}

TEST_F(TextureTest, PixelsReadBackThroughEachFormat) {
    // These values are exact in 8 bits (51, 102, 153, 204) and in 16 bits, so those formats show
    // no rounding loss. RGB565 does round, to the nearest step: 0.2 * 31 = 6.2 becomes 6, 0.4 * 63
    // = 25.2 becomes 25, and 0.6 * 31 = 18.6 becomes 19, where truncation would give 18.
    const Color written{0.2f, 0.4f, 0.6f, 0.8f};
    const struct {
        TextureFormat format;
        Color expected;
        float tolerance;
        const char* label;
    } cases[] = {
        {TextureFormat::RGBA32, {51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 204 / 255.0f}, 1e-6f, "RGBA32"},
        {TextureFormat::ARGB32, {0.2f, 0.4f, 0.6f, 0.8f}, 1e-6f, "ARGB32"},
        {TextureFormat::RGB24, {0.2f, 0.4f, 0.6f, 1}, 1e-6f, "RGB24 has no alpha"},
        {TextureFormat::R8, {0.2f, 0, 0, 1}, 1e-6f, "R8"},
        {TextureFormat::R16, {0.2f, 0, 0, 1}, 1e-6f, "R16"},
        {TextureFormat::RG32, {0.2f, 0.4f, 0, 1}, 1e-6f, "RG32"},
        {TextureFormat::Alpha8, {1, 1, 1, 0.8f}, 1e-6f, "Alpha8 is white"},
        {TextureFormat::RGBA64, {0.2f, 0.4f, 0.6f, 0.8f}, 1e-5f, "RGBA64"},
        {TextureFormat::RGB565, {6 / 31.0f, 25 / 63.0f, 19 / 31.0f, 1}, 1e-6f, "RGB565"},
        {TextureFormat::RGBAFloat, written, 0, "RGBAFloat"},
    };
    for (const auto& c : cases) {
        Texture2D texture(2, 2, c.format);
        texture.SetPixel(1, 0, written);
        ExpectColor(texture.GetPixel(1, 0), c.expected, c.tolerance, c.label);
        // Neither of these two pixels was written, so they must still match exactly. A write that
        // spilled into one of them would break the equality.
        ExpectColor(texture.GetPixel(0, 1), texture.GetPixel(0, 0), 0, c.label);
    }
    // Raw bytes follow the format's channel order, row by row from the bottom.
    Texture2D argb(2, 2, TextureFormat::ARGB32);
    argb.SetPixel(1, 0, written);
    const std::vector<std::uint8_t> raw = argb.GetRawTextureData();
    // Pixel (1, 0) is the second of the bottom row, so its four bytes start at offset 4. Alpha
    // comes first: 204, then 51, 102, 153.
    EXPECT_EQ(std::vector<std::uint8_t>(raw.begin() + 4, raw.begin() + 8),
              (std::vector<std::uint8_t>{204, 51, 102, 153}));
}

TEST_F(TextureTest, WholeImageAccessAndWrapModes) {
    Texture2D texture = Pattern();
    // The index is y * width + x, so (2, 1) is found at 1 * 3 + 2 = 5.
    const std::vector<Color32> pixels = texture.GetPixels32();
    ASSERT_EQ(pixels.size(), 6u);
    EXPECT_EQ(pixels[1], Color32(40, 0, 7, 205));   // (1, 0)
    EXPECT_EQ(pixels[5], Color32(80, 100, 7, 155)); // (2, 1)
    // The arguments are x, y, width and height: two pixels of the top row, starting at column 1.
    EXPECT_EQ(texture.GetPixels(1, 1, 2, 1),
              (std::vector<Color>{texture.GetPixel(1, 1), texture.GetPixel(2, 1)}));
    // Columns 2 and 3 are asked for, but the last column is 2. Block reads throw here instead of
    // wrapping as single reads do.
    EXPECT_THROW(texture.GetPixels(2, 0, 2, 1), std::out_of_range);
    // Five colours cannot fill six pixels.
    EXPECT_THROW(texture.SetPixels32(std::vector<Color32>(5)), std::invalid_argument);

    const struct {
        TextureWrapMode mode;
        int x;
        int expectedX;
    } wraps[] = {{TextureWrapMode::Repeat, -1, 2}, {TextureWrapMode::Repeat, 4, 1},
                 {TextureWrapMode::Clamp, -1, 0},  {TextureWrapMode::Clamp, 7, 2},
                 {TextureWrapMode::Mirror, -1, 0}, {TextureWrapMode::Mirror, 4, 1}};
    // With width 3, Repeat takes -1 to 2 and 4 to 1. Mirror reads the columns as 0 1 2 2 1 0, so 3
    // would give 2 and 4 gives 1, while -1 reflects to 0.
    for (const auto& w : wraps) {
        texture.wrapMode = w.mode;
        EXPECT_EQ(texture.GetPixel(w.x, 0), texture.GetPixel(w.expectedX, 0)) << w.x;
    }
    texture.SetPixel(3, 0, Color::White()); // outside: ignored
    // The wrap mode is still Mirror here, which would map column 3 to column 2 on a read. The
    // unchanged pixels show that writes do not wrap.
    EXPECT_EQ(texture.GetPixels32(), pixels);
}

TEST_F(TextureTest, RawDataRoundTripAndWrongSizeIsRefused) {
    Texture2D source = Pattern(TextureFormat::RGB48);
    Texture2D copy(3, 2, TextureFormat::RGB48);
    EXPECT_TRUE(copy.LoadRawTextureData(source.GetRawTextureData()));
    EXPECT_EQ(copy.GetPixels(), source.GetPixels());
    // Three 16-bit channels take 6 bytes a pixel, 36 bytes for the six pixels.
    EXPECT_EQ(source.GetRawTextureData().size(), 3u * 2u * 6u);

    // One byte less than the 36 needed. The load has to fail as a whole, which the final
    // comparison with the source confirms.
    const std::vector<std::uint8_t> shortData(35);
    EXPECT_FALSE(copy.LoadRawTextureData(shortData));
    EXPECT_TRUE(
        Logs().Contains(LogLevel::Error, "LoadRawTextureData: 35 bytes for texture '', which needs 36"));
    EXPECT_EQ(copy.GetPixels(), source.GetPixels());
}

TEST_F(TextureTest, PngRoundTripKeepsPixelsAndChoosesTheFormat) {
    const struct {
        TextureFormat written;
        TextureFormat decoded;
    } cases[] = {{TextureFormat::RGBA32, TextureFormat::RGBA32},
                 {TextureFormat::RGB24, TextureFormat::RGB24},
                 {TextureFormat::ARGB32, TextureFormat::RGBA32}};
    // PNG stores alpha after the colours, so ARGB32 comes back as RGBA32, and an image without
    // alpha comes back as RGB24.
    for (const auto& c : cases) {
        const Texture2D original = Pattern(c.written);
        const std::vector<std::uint8_t> png = original.EncodeToPNG();
        ASSERT_GT(png.size(), 8u);
        // A PNG file starts with an 8-byte signature whose second byte is the letter P.
        EXPECT_EQ(png[1], 'P');
        // The target starts as a single pixel, so loading has to replace its size and format while
        // keeping its name.
        Texture2D decoded(1, 1);
        decoded.name = "target";
        ASSERT_TRUE(ImageConversion::LoadImage(decoded, png));
        EXPECT_EQ(decoded.Width(), 3);
        EXPECT_EQ(decoded.Height(), 2);
        EXPECT_EQ(decoded.Format(), c.decoded);
        EXPECT_EQ(decoded.name, "target");
        EXPECT_EQ(decoded.GetPixels32(), original.GetPixels32());
    }
}

TEST_F(TextureTest, UndecodableImageLeavesTheTextureUnchanged) {
    Texture2D texture = Pattern();
    const std::vector<Color32> before = texture.GetPixels32();
    std::vector<std::uint8_t> broken = Pattern().EncodeToPNG();
    broken.resize(broken.size() / 2);
    // Three kinds of bad input: bytes that are no image, a PNG cut in half, and no bytes at all.
    // The cut one begins with a valid signature, so checking the signature alone would not reject
    // it.
    for (const std::vector<std::uint8_t>& bytes : {std::vector<std::uint8_t>{1, 2, 3, 4}, broken, {}}) {
        // A new capture for every input makes the count below mean one error per failed load.
        LogCapture logs;
        EXPECT_FALSE(ImageConversion::LoadImage(texture, bytes));
        ASSERT_EQ(logs.Lines().size(), 1u);
        EXPECT_EQ(logs.Lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(logs.Lines()[0].text.starts_with(
            "ImageConversion.LoadImage: cannot decode the image for texture 'pattern': "));
    }
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(texture.Format(), TextureFormat::RGBA32);
    EXPECT_EQ(texture.GetPixels32(), before);
}

TEST_F(TextureTest, UnreadableTexturesRefuseScriptsButCopyOnTheGpu) {
    Texture2D texture = Pattern();
    // The pixels must be read before Apply, because the second argument makes the texture
    // unreadable and later reads return an empty vector.
    const std::vector<Color> pixels = texture.GetPixels();
    const std::uint64_t uploads = texture.UpdateCount();
    texture.Apply(true, true);
    EXPECT_EQ(texture.UpdateCount(), uploads + 1);
    EXPECT_TRUE(texture.GetPixels().empty());
    EXPECT_TRUE(texture.EncodeToPNG().empty());
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, "Texture 'pattern' is not readable: GetPixels refused"));
    Texture2D readable(3, 2);
    // The copy succeeds although the source refuses GetPixels. Sizes and formats match here; the
    // RGB24 target below shows that a differing format throws.
    Texture2D::CopyTexture(texture, readable);
    EXPECT_EQ(readable.GetPixels(), pixels);
    Texture2D otherFormat(3, 2, TextureFormat::RGB24);
    EXPECT_THROW(Texture2D::CopyTexture(texture, otherFormat), std::invalid_argument);
}

TEST_F(TextureTest, CompressedTexturesKeepTheirPixelsButRefuseWrites) {
    const struct {
        TextureFormat from;
        TextureFormat to;
    } cases[] = {{TextureFormat::RGBA32, TextureFormat::DXT5}, {TextureFormat::RGB24, TextureFormat::DXT1}};
    // The source's alpha decides the result: RGBA32 becomes DXT5 and RGB24 becomes DXT1. The
    // pixels read back must equal the originals exactly, with no tolerance for compression loss.
    for (const auto& c : cases) {
        Texture2D texture = Pattern(c.from);
        const std::vector<Color> pixels = texture.GetPixels();
        texture.Compress(true);
        EXPECT_EQ(texture.Format(), c.to);
        EXPECT_TRUE(texture.IsCompressed());
        EXPECT_EQ(texture.GetPixels(), pixels);
        LogCapture logs;
        texture.SetPixel(0, 0, Color::White());
        EXPECT_TRUE(texture.GetRawTextureData().empty());
        EXPECT_TRUE(logs.Contains(LogLevel::Error,
                                  "Texture 'pattern' is compressed: SetPixel needs an uncompressed format"));
        // Two refused calls, SetPixel and GetRawTextureData, and two log lines.
        EXPECT_EQ(logs.Lines().size(), 2u);
        EXPECT_EQ(texture.GetPixels(), pixels);
    }
}

TEST_F(TextureTest, SpriteCreationChecksItsRect) {
    auto texture = std::make_shared<Texture2D>(64, 32);
    texture->name = "atlas";
    // The rect spans 32 to 64, exactly up to the right edge, which is still allowed. Starting at
    // 40 it would end at 72, outside the width of 64.
    const auto sprite = Sprite::Create(texture, {32, 0, 32, 32}, {0, 0});
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture, texture);
    EXPECT_EQ(sprite->name, "atlas");
    EXPECT_EQ(Sprite::Create(texture, {40, 0, 32, 32}, {0, 0}), nullptr);
    EXPECT_TRUE(Logs().Contains(
        LogLevel::Error, "Sprite.Create: rect (40.000000, 0.000000, 32.000000, 32.000000) is empty or leaves "
                         "texture 'atlas'"));
    EXPECT_EQ(Sprite::Create(nullptr, {0, 0, 1, 1}, {0, 0}), nullptr);
    // A zero width throws, unlike the bad sprite arguments above, which return null.
    EXPECT_THROW(Texture2D(0, 4), std::invalid_argument);
}

} // namespace

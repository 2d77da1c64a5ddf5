/*
 * Converts single pixels between raw bytes and a float Color, driven by a table of channel
 * layouts. Decode and Encode walk a format's channels in memory order and use ChannelOf to find
 * the colour component for each. RGB565 packs its channels across byte borders, so the methods
 * that consult the table test for it first.
 */
#include "platform/visuals/PixelCodec.h"

#include <array>
#include <cmath>
#include <cstring>

namespace gatecrash::platform {
namespace {

// Channels in memory order: their width in bytes (4 = float) and the colour component each one holds.
struct Layout {
    int channelBytes;
    int count;
    // Indices as ChannelOf reads them: 0 red, 1 green, 2 blue, 3 alpha. Only the first `count`
    // entries mean anything.
    std::array<int, 4> into;
    // Decode starts from this colour, so it supplies the components the format lacks.
    Color missing{0.0f, 0.0f, 0.0f, 1.0f};
};

constexpr int RGB565_BYTES = 2;

Layout LayoutOf(TextureFormat format) {
    switch (format) {
    case TextureFormat::Alpha8:
        return {1, 1, {3}, Color::White()};
    case TextureFormat::R8:
        return {1, 1, {0}};
    case TextureFormat::R16:
        return {2, 1, {0}};
    case TextureFormat::RG16:
        return {1, 2, {0, 1}};
    case TextureFormat::RG32:
        return {2, 2, {0, 1}};
    case TextureFormat::RGB24:
        return {1, 3, {0, 1, 2}};
    case TextureFormat::RGB48:
        return {2, 3, {0, 1, 2}};
    case TextureFormat::ARGB32:
        // Alpha comes first in memory: bytes 255, 10, 20, 30 decode to red 10/255, green 20/255,
        // blue 30/255 and alpha 1.
        return {1, 4, {3, 0, 1, 2}};
    case TextureFormat::BGRA32:
        return {1, 4, {2, 1, 0, 3}};
    case TextureFormat::RGBA64:
        return {2, 4, {0, 1, 2, 3}};
    case TextureFormat::RFloat:
        return {4, 1, {0}};
    case TextureFormat::RGBAFloat:
        return {4, 4, {0, 1, 2, 3}};
    case TextureFormat::RGB565: // packed; handled on its own
        // With no channels, the loops over this layout would do nothing and the pixel size would
        // be 0.
        return {0, 0, {}};
    case TextureFormat::RGBA32:
    case TextureFormat::DXT1:
    case TextureFormat::DXT5:
        break;
    }
    return {1, 4, {0, 1, 2, 3}};
}

// Answers a reference so that one mapping serves both reading and writing.
float& ChannelOf(Color& color, int index) {
    switch (index) {
    case 0:
        return color.r;
    case 1:
        return color.g;
    case 2:
        return color.b;
    default:
        return color.a;
    }
}

// Clamped to [0, 1] (NaN to 0) and scaled to an integer range, rounding half to even.
unsigned Quantise(float value, unsigned max) {
    // NaN fails the comparison and so takes the 0 branch.
    const float clamped = value > 0.0f ? std::fmin(value, 1.0f) : 0.0f;
    // nearbyint follows the current rounding mode, which is half to even by default: 0.5 of 255 is
    // 127.5 and gives 128.
    return static_cast<unsigned>(std::nearbyint(clamped * static_cast<float>(max)));
}

// The low byte comes first whatever the host's byte order: 0x34, 0x12 reads as 0x1234.
unsigned ReadUnsigned(const std::uint8_t* p, int bytes) {
    return bytes == 1 ? p[0] : static_cast<unsigned>(p[0] | (p[1] << 8));
}

void WriteUnsigned(std::uint8_t* p, int bytes, unsigned value) {
    p[0] = static_cast<std::uint8_t>(value & 0xFF);
    if (bytes == 2) p[1] = static_cast<std::uint8_t>(value >> 8);
}

float ReadChannel(const std::uint8_t* p, int bytes) {
    if (bytes == 4) {
        float value;
        // Copied bytewise because `p` need not be aligned for a float; the value is neither scaled
        // nor clamped.
        std::memcpy(&value, p, sizeof value);
        return value;
    }
    const float max = bytes == 1 ? 255.0f : 65535.0f;
    return static_cast<float>(ReadUnsigned(p, bytes)) / max;
}

void WriteChannel(std::uint8_t* p, int bytes, float value) {
    if (bytes == 4) {
        std::memcpy(p, &value, sizeof value);
        return;
    }
    WriteUnsigned(p, bytes, Quantise(value, bytes == 1 ? 0xFFu : 0xFFFFu));
}

Color DecodeRgb565(const std::uint8_t* p) {
    const unsigned v = ReadUnsigned(p, 2);
    // Red is the top five bits, green the middle six, blue the low five: 0xF800 gives red 31/31
    // and 0 for the others.
    return {static_cast<float>(v >> 11) / 31.0f, static_cast<float>((v >> 5) & 0x3F) / 63.0f,
            static_cast<float>(v & 0x1F) / 31.0f, 1.0f};
}

void EncodeRgb565(const Color& color, std::uint8_t* p) {
    // Quantise never exceeds the given maximum, so the shifted fields cannot overlap. Alpha is
    // dropped.
    WriteUnsigned(p, 2, Quantise(color.r, 31) << 11 | Quantise(color.g, 63) << 5 | Quantise(color.b, 31));
}

} // namespace

int PixelCodec::BytesPerPixel(TextureFormat format) {
    if (format == TextureFormat::RGB565) return RGB565_BYTES;
    const Layout layout = LayoutOf(format);
    // RGB48, for example, has three channels of 2 bytes, which makes 6.
    return layout.channelBytes * layout.count;
}

bool PixelCodec::IsCompressed(TextureFormat format) {
    return format == TextureFormat::DXT1 || format == TextureFormat::DXT5;
}

bool PixelCodec::HasAlpha(TextureFormat format) {
    // DXT1 must be excluded by name, since it shares the RGBA32 layout and the loop would find an
    // alpha channel.
    if (format == TextureFormat::RGB565 || format == TextureFormat::DXT1) return false;
    const Layout layout = LayoutOf(format);
    for (int i = 0; i < layout.count; ++i)
        if (layout.into[i] == 3) return true;
    return false;
}

Color PixelCodec::Decode(TextureFormat format, const std::uint8_t* pixel) {
    if (format == TextureFormat::RGB565) return DecodeRgb565(pixel);
    const Layout layout = LayoutOf(format);
    Color color = layout.missing;
    for (int i = 0; i < layout.count; ++i)
        ChannelOf(color, layout.into[i]) = ReadChannel(pixel + i * layout.channelBytes, layout.channelBytes);
    return color;
}

void PixelCodec::Encode(TextureFormat format, const Color& color, std::uint8_t* pixel) {
    if (format == TextureFormat::RGB565) {
        EncodeRgb565(color, pixel);
        return;
    }
    const Layout layout = LayoutOf(format);
    // ChannelOf needs a mutable colour, hence the copy.
    Color source = color;
    for (int i = 0; i < layout.count; ++i)
        WriteChannel(pixel + i * layout.channelBytes, layout.channelBytes, ChannelOf(source, layout.into[i]));
}

} // namespace gatecrash::platform

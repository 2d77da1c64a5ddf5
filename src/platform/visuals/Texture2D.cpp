/*
 * Keeps one full-size image as bytes in the texture's format and converts to and from colours
 * through PixelCodec. Pixel and raw-data calls pass a readable or writable guard before they touch
 * the buffer. Resize sets size, format and buffer together, so the buffer's length matches what
 * Offset computes. Pixel writes leave updateCount alone until Apply raises it, while Compress and
 * CopyTexture raise it themselves.
 */
#include "platform/visuals/Texture2D.h"

#include "platform/core/Log.h"
#include "platform/visuals/PixelCodec.h"

#include <stb_image_write.h>

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

namespace gatecrash::platform {
namespace {

void RequireSize(int width, int height) {
    if (width < 1 || height < 1 || width > Texture2D::MAX_SIZE || height > Texture2D::MAX_SIZE)
        throw std::invalid_argument("Texture size must be from 1 to " + std::to_string(Texture2D::MAX_SIZE) +
                                    ", got " + std::to_string(width) + "x" + std::to_string(height));
}

// The bit width of the longer side counts the halvings down to 1, including the full size: 256 x
// 64 gives 9 levels. Only the count is kept; the buffer holds the full-size level alone.
int MipCount(int width, int height, bool mipChain) {
    return mipChain ? std::bit_width(static_cast<unsigned>(std::max(width, height))) : 1;
}

int Wrap(int v, int size, TextureWrapMode mode) {
    switch (mode) {
    case TextureWrapMode::Clamp:
        return std::clamp(v, 0, size - 1);
    case TextureWrapMode::Mirror: {
        const int period = 2 * size;
        // With size 4 the period is 8: v = 4 gives 3, v = 5 gives 2, and v = -1 gives m = 7 and
        // then 0. The edge pixel therefore appears twice at each fold.
        const int m = (v % period + period) % period;
        return m < size ? m : period - 1 - m;
    }
    case TextureWrapMode::Repeat:
        break;
    }
    // C++'s remainder keeps the sign of v, so size is added and the remainder taken again: v = -1
    // with size 4 gives 3.
    return (v % size + size) % size;
}

// Write callback for stb; context is the vector EncodeToPNG passes. It appends because the encoder
// may deliver its output in several pieces.
void AppendBytes(void* context, void* bytes, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* begin = static_cast<const std::uint8_t*>(bytes);
    out->insert(out->end(), begin, begin + size);
}

} // namespace

// The initialisers store the arguments unchecked; Resize then validates them, works out the mip
// count and allocates the buffer. If it throws, no texture comes into being.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : width(width), height(height), format(format), mipmapCount(1) {
    Resize(width, height, format, mipChain);
}

bool Texture2D::IsCompressed() const {
    return PixelCodec::IsCompressed(format);
}

bool Texture2D::RequireReadable(std::string_view operation) const {
    if (isReadable) return true;
    Log::Error("Texture '" + name + "' is not readable: " + std::string(operation) + " refused");
    return false;
}

// Readability is tested first, so a texture that is both unreadable and compressed logs one line,
// not two.
bool Texture2D::RequireWritable(std::string_view operation) const {
    if (!RequireReadable(operation)) return false;
    if (!IsCompressed()) return true;
    Log::Error("Texture '" + name + "' is compressed: " + std::string(operation) +
               " needs an uncompressed format");
    return false;
}

// The operands are widened before multiplying, because 16384 x 16384 pixels at 16 bytes each come
// to 4 GiB, beyond a 32-bit int. Passing y = height yields the size of the whole buffer, which
// Resize relies on.
std::size_t Texture2D::Offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
           static_cast<std::size_t>(PixelCodec::BytesPerPixel(format));
}

void Texture2D::RequirePixelCount(std::size_t count) const {
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (count != expected)
        throw std::invalid_argument("Texture '" + name + "': " + std::to_string(count) + " colours for " +
                                    std::to_string(expected) + " pixels");
}

Color Texture2D::GetPixel(int x, int y) const {
    if (!RequireReadable("GetPixel")) return Color::Clear();
    // Wrapping each axis first keeps the index inside the buffer for coordinates such as -1 or
    // width.
    return PixelCodec::Decode(format, &data[Offset(Wrap(x, width, wrapMode), Wrap(y, height, wrapMode))]);
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (!RequireWritable("SetPixel") || x < 0 || y < 0 || x >= width || y >= height) return;
    PixelCodec::Encode(format, color, &data[Offset(x, y)]);
}

std::vector<Color> Texture2D::GetPixels() const {
    if (!RequireReadable("GetPixels")) return {};
    return GetPixels(0, 0, width, height);
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width ||
        y + blockHeight > height)
        throw std::out_of_range("Texture '" + name + "': block " + std::to_string(blockWidth) + "x" +
                                std::to_string(blockHeight) + " at (" + std::to_string(x) + ", " +
                                std::to_string(y) + ") leaves the image");
    // The bounds check above comes first, so a bad block throws even when the texture is
    // unreadable. A block of zero width or height passes and gives an empty list.
    if (!RequireReadable("GetPixels")) return {};
    std::vector<Color> colors;
    colors.reserve(static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight));
    for (int row = y; row < y + blockHeight; ++row)
        for (int column = x; column < x + blockWidth; ++column)
            colors.push_back(PixelCodec::Decode(format, &data[Offset(column, row)]));
    return colors;
}

std::vector<Color32> Texture2D::GetPixels32() const {
    std::vector<Color32> colors;
    for (const Color& color : GetPixels())
        colors.push_back(color.ToColor32());
    return colors;
}

void Texture2D::SetPixels(std::span<const Color> colors) {
    // The count is checked before the guard because EncodePixels has no bounds check of its own:
    // it writes as many pixels as it is given.
    RequirePixelCount(colors.size());
    if (RequireWritable("SetPixels")) EncodePixels(colors);
}

// Does no access check, so Compress can use it after switching to a format that RequireWritable
// refuses. Callers must supply exactly one colour per pixel.
void Texture2D::EncodePixels(std::span<const Color> colors) {
    const std::size_t bytes = static_cast<std::size_t>(PixelCodec::BytesPerPixel(format));
    for (std::size_t i = 0; i < colors.size(); ++i)
        PixelCodec::Encode(format, colors[i], &data[i * bytes]);
}

void Texture2D::SetPixels32(std::span<const Color32> colors) {
    std::vector<Color> converted;
    converted.reserve(colors.size());
    for (const Color32& color : colors)
        converted.push_back(color.ToColor());
    SetPixels(converted);
}

std::vector<std::uint8_t> Texture2D::GetRawTextureData() const {
    // A read uses the writable guard because that one also refuses compressed formats.
    if (!RequireWritable("GetRawTextureData")) return {};
    return data;
}

// The span points into the buffer, so Resize or Compress invalidates it. Changes made through it
// are not counted until Apply.
std::span<std::uint8_t> Texture2D::RawTextureView() {
    if (!RequireWritable("RawTextureView")) return {};
    return data;
}

bool Texture2D::LoadRawTextureData(std::span<const std::uint8_t> bytes) {
    if (!RequireWritable("LoadRawTextureData")) return false;
    if (bytes.size() != data.size()) {
        Log::Error("LoadRawTextureData: " + std::to_string(bytes.size()) + " bytes for texture '" + name +
                   "', which needs " + std::to_string(data.size()));
        return false;
    }
    std::ranges::copy(bytes, data.begin());
    return true;
}

// The counter rises on each call, whether or not pixels changed or the texture is readable. The
// mipmap flag has no effect.
void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
    ++updateCount;
    if (makeNoLongerReadable) isReadable = false;
}

void Texture2D::Compress(bool /*highQuality*/) {
    if (IsCompressed() || !RequireReadable("Compress")) return;
    const TextureFormat compressed = PixelCodec::HasAlpha(format) ? TextureFormat::DXT5 : TextureFormat::DXT1;
    // The colours must be decoded before Resize, which changes the format and clears the buffer.
    // EncodePixels then writes them back in the new format.
    const std::vector<Color> colors = GetPixels();
    Resize(width, height, compressed, mipmapCount > 1);
    EncodePixels(colors);
    ++updateCount;
}

void Texture2D::Resize(int newWidth, int newHeight) {
    Resize(newWidth, newHeight, format, mipmapCount > 1);
}

void Texture2D::Resize(int newWidth, int newHeight, TextureFormat newFormat, bool hasMipMap) {
    // Throws before any member changes, so a refused size leaves the texture as it was.
    RequireSize(newWidth, newHeight);
    width = newWidth;
    height = newHeight;
    format = newFormat;
    mipmapCount = MipCount(newWidth, newHeight, hasMipMap);
    // Offset reads width and format, so this must follow the assignments above. Old pixels are
    // dropped even when the size stays the same.
    data.assign(Offset(0, height), 0);
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    if (!RequireReadable("EncodeToPNG")) return {};
    const int channels = PixelCodec::HasAlpha(format) ? 4 : 3;
    const std::vector<Color32> pixels = GetPixels32();
    // PNG rows run from the top.
    std::vector<std::uint8_t> rows;
    rows.reserve(pixels.size() * static_cast<std::size_t>(channels));
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            const Color32& p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x];
            rows.insert(rows.end(), {p.r, p.g, p.b});
            if (channels == 4) rows.push_back(p.a);
        }
    std::vector<std::uint8_t> png;
    // The rows are packed without padding, so the stride is width x channels: 300 bytes for 100
    // RGB pixels. A zero result means failure, and the partial output is discarded.
    if (!stbi_write_png_to_func(AppendBytes, &png, width, height, channels, rows.data(), width * channels)) {
        Log::Error("EncodeToPNG: the PNG encoder failed for texture '" + name + "'");
        return {};
    }
    return png;
}

void Texture2D::CopyTexture(const Texture2D& source, Texture2D& destination) {
    if (source.width != destination.width || source.height != destination.height ||
        source.format != destination.format)
        throw std::invalid_argument("CopyTexture needs textures of the same size and format ('" +
                                    source.name + "' to '" + destination.name + "')");
    // Copies the bytes without the guards. The destination keeps its name, mip count and readable
    // flag.
    destination.data = source.data;
    ++destination.updateCount;
}

} // namespace gatecrash::platform

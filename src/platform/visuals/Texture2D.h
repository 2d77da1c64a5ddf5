#pragma once

#include "platform/math/Color.h"
#include "platform/math/Color32.h"
#include "platform/visuals/FilterMode.h"
#include "platform/visuals/TextureFormat.h"
#include "platform/visuals/TextureWrapMode.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gatecrash::platform {

// A 2D image held on the CPU; the renderer uploads it again whenever UpdateCount() moves (at Apply).
//
// Pixel (0, 0) is the bottom-left one; pixel arrays and raw data run row by row from the bottom row, left to
// right. Pixel access needs the texture to be readable: otherwise it logs an error and answers nothing.
// A compressed texture (after Compress) still answers its pixels, but refuses writes and raw-data access.
class Texture2D {
public:
    static constexpr int MAX_SIZE = 16384;

    std::string name;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;
    // Cleared by Apply(..., true); the pixels stay for the renderer but scripts can no longer reach them.
    bool isReadable = true;

    // Transparent black. Throws std::invalid_argument unless 1 <= width, height <= MAX_SIZE.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

    int Width() const { return width; }
    int Height() const { return height; }
    TextureFormat Format() const { return format; }
    int MipmapCount() const { return mipmapCount; }
    bool IsCompressed() const;
    std::uint64_t UpdateCount() const { return updateCount; }

    // Coordinates outside the image wrap or clamp by wrapMode.
    Color GetPixel(int x, int y) const;
    // Writes outside the image are ignored.
    void SetPixel(int x, int y, const Color& color);
    std::vector<Color> GetPixels() const;
    // A block inside the image; throws std::out_of_range when it leaves the image.
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    std::vector<Color32> GetPixels32() const;
    // Throw std::invalid_argument unless there is one colour per pixel.
    void SetPixels(std::span<const Color> colors);
    void SetPixels32(std::span<const Color32> colors);

    // A copy of the raw bytes in the texture's format.
    std::vector<std::uint8_t> GetRawTextureData() const;
    // The raw bytes in place, for filters that work on the buffer directly; empty when refused.
    std::span<std::uint8_t> RawTextureView();
    // Data of the wrong size is refused with an error line and the texture is left unchanged.
    bool LoadRawTextureData(std::span<const std::uint8_t> bytes);

    // Marks the pixels for upload.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // Switches to DXT5 (formats with alpha) or DXT1 (without; alpha becomes 1). highQuality is accepted for
    // callers' sake: the pixels are kept exactly.
    void Compress(bool highQuality);
    // New size (and format), cleared to transparent black. Throws std::invalid_argument for a bad size.
    void Resize(int newWidth, int newHeight);
    void Resize(int newWidth, int newHeight, TextureFormat newFormat, bool hasMipMap);

    // 8-bit RGBA, or RGB for formats without alpha; empty (with an error line) when not readable.
    std::vector<std::uint8_t> EncodeToPNG() const;

    // GPU-side copy: works whatever the readable flags. Throws std::invalid_argument unless both textures
    // have the same size and format.
    static void CopyTexture(const Texture2D& source, Texture2D& destination);

private:
    bool RequireReadable(std::string_view operation) const;
    bool RequireWritable(std::string_view operation) const;
    std::size_t Offset(int x, int y) const;
    void RequirePixelCount(std::size_t count) const;
    // One colour per pixel, in pixel order, written in the current format.
    void EncodePixels(std::span<const Color> colors);

    int width;
    int height;
    TextureFormat format;
    int mipmapCount;
    std::uint64_t updateCount = 0;
    std::vector<std::uint8_t> data;
};

} // namespace gatecrash::platform

/*
 * Decodes an encoded image in memory with stb_image and loads it into an existing texture. The
 * checks that can refuse the data come before the first change to the texture; after them the rows
 * are flipped, the texture is resized and the pixels are handed over.
 */
#include "platform/visuals/ImageConversion.h"

#include "platform/core/Log.h"
#include "platform/visuals/Texture2D.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace gatecrash::platform {
namespace {

using StbPixels = std::unique_ptr<stbi_uc, decltype(&stbi_image_free)>;

// Answers false so that a caller can log and fail in one return statement.
bool Refuse(const Texture2D& texture, const std::string& reason) {
    Log::Error("ImageConversion.LoadImage: cannot decode the image for texture '" + texture.name +
               "': " + reason);
    return false;
}

} // namespace

bool ImageConversion::LoadImage(Texture2D& texture, std::span<const std::uint8_t> bytes,
                                bool markNonReadable) {
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return Refuse(texture, "no data");
    int width = 0;
    int height = 0;
    int channels = 0;
    StbPixels pixels(stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                                           &channels, STBI_rgb_alpha),
                     stbi_image_free);
    if (!pixels) return Refuse(texture, stbi_failure_reason());
    // The decoder is asked for four channels, but `channels` still reports the image's own count:
    // 2 is grey with alpha, 4 is RGBA.
    const bool hasAlpha = channels == 2 || channels == 4;
    const std::size_t bytesPerPixel = hasAlpha ? 4 : 3;
    // Image rows run from the top; texture rows from the bottom.
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                  bytesPerPixel);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The source has four bytes per pixel even without alpha; the copy then takes the
            // first three. With height 3, texture row 0 reads image row 2.
            const stbi_uc* source = pixels.get() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
            std::copy_n(source, bytesPerPixel,
                        raw.begin() + static_cast<std::ptrdiff_t>((static_cast<std::size_t>(y) * width + x) *
                                                                  bytesPerPixel));
        }
    texture.Resize(width, height, hasAlpha ? TextureFormat::RGBA32 : TextureFormat::RGB24,
                   texture.MipmapCount() > 1);
    texture.isReadable = true;
    texture.LoadRawTextureData(raw);
    texture.isReadable = !markNonReadable;
    texture.Apply();
    return true;
}

} // namespace gatecrash::platform

#pragma once

#include <cstdint>
#include <span>

namespace gatecrash::platform {

class Texture2D;

// Decoding of encoded images (PNG, JPEG, BMP, TGA, ...) into textures.
class ImageConversion {
public:
    // Replaces the texture's size and pixels with the image: RGBA32 when the image has alpha, else RGB24.
    // Data that does not decode is refused with an error line and the texture is left unchanged.
    static bool LoadImage(Texture2D& texture, std::span<const std::uint8_t> bytes,
                          bool markNonReadable = false);
};

} // namespace gatecrash::platform

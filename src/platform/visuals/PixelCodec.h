#pragma once

#include "platform/math/Color.h"
#include "platform/visuals/TextureFormat.h"

#include <cstdint>

namespace gatecrash::platform {

// Reads and writes one pixel of raw texture data in a given format. Compressed formats are held decoded as
// RGBA32 in memory, so they read and write like RGBA32 here.
class PixelCodec {
public:
    static int BytesPerPixel(TextureFormat format);
    static bool IsCompressed(TextureFormat format);
    static bool HasAlpha(TextureFormat format);

    // Missing colour channels read 0 and a missing alpha reads 1; Alpha8 reads white with its alpha.
    static Color Decode(TextureFormat format, const std::uint8_t* pixel);
    // Channels are clamped to [0, 1] (float formats store them as given) and rounded half to even.
    static void Encode(TextureFormat format, const Color& color, std::uint8_t* pixel);
};

} // namespace gatecrash::platform

#pragma once

namespace gatecrash::platform {

// Pixel layouts of a texture's raw data; channels in memory order, 16-bit channels little-endian.
// DXT1 and DXT5 are the compressed kinds Texture2D::Compress produces (without and with alpha).
enum class TextureFormat {
    Alpha8,
    R8,
    R16,
    RG16, // R, G: 8 bits each
    RG32, // R, G: 16 bits each
    RGB24,
    RGB48, // 16 bits per channel
    RGB565,
    RGBA32,
    ARGB32,
    BGRA32,
    RGBA64, // 16 bits per channel
    RFloat,
    RGBAFloat,
    DXT1,
    DXT5,
};

} // namespace gatecrash::platform

#pragma once

#include "texture/PixelLayout.h"
#include "texture/RG32.h"
#include "texture/RGB565.h"
#include "texture/RgbPixel.h"
#include "texture/RgbaPixel.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace gatecrash::RawTextureJobs {

// Per-pixel complement of every colour channel in place; alpha is left alone.
template <class Pixel> struct InvertJob {
    std::span<Pixel> data;

    int Length() const { return static_cast<int>(data.size()); }

    static std::uint8_t Invert(std::uint8_t b) { return static_cast<std::uint8_t>(~b); }
    static std::uint16_t Invert(std::uint16_t b) { return static_cast<std::uint16_t>(~b); }

    void Execute(int i) {
        Pixel& pixel = data[static_cast<std::size_t>(i)];
        if constexpr (std::is_same_v<Pixel, RGB565>) {
            pixel.Value = Invert(pixel.Value);
        } else {
            for (int c = 0; c < PixelLayout<Pixel>::COLOR_CHANNELS; ++c)
                SetChannel(pixel, c, Invert(GetChannel(pixel, c)));
        }
    }
};

using InvertByteJob = InvertJob<std::uint8_t>;
using InvertR16Job = InvertJob<std::uint16_t>;
using InvertRG32Job = InvertJob<RG32>;
using InvertRGB24Job = InvertJob<RGB24>;
using InvertRGB48Job = InvertJob<RGB48>;
using InvertRGB565Job = InvertJob<RGB565>;
using InvertRGBA32Job = InvertJob<RGBA32>;
using InvertRGBA64Job = InvertJob<RGBA64>;

} // namespace gatecrash::RawTextureJobs

#pragma once

#include "texture/PixelLayout.h"
#include "texture/RgbPixel.h"
#include "texture/RgbaPixel.h"

#include <cstddef>
#include <span>

namespace gatecrash::RawTextureJobs {

// Per-pixel luma in place; alpha is left alone.
template <class Pixel> struct GrayscaleJob {
    std::span<Pixel> data;

    int Length() const { return static_cast<int>(data.size()); }

    void Execute(int i) {
        Pixel& pixel = data[static_cast<std::size_t>(i)];
        const float luma = static_cast<float>(pixel.R) * 0.3f + static_cast<float>(pixel.G) * 0.59f +
                           static_cast<float>(pixel.B) * 0.11f;
        const auto g = static_cast<ChannelOf<Pixel>>(static_cast<int>(luma));
        pixel.R = g;
        pixel.G = g;
        pixel.B = g;
    }
};

using GrayscaleRGB24Job = GrayscaleJob<RGB24>;
using GrayscaleRGB48Job = GrayscaleJob<RGB48>;
using GrayscaleRGBA32Job = GrayscaleJob<RGBA32>;
using GrayscaleRGBA64Job = GrayscaleJob<RGBA64>;

} // namespace gatecrash::RawTextureJobs

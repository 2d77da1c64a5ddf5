#pragma once

#include "texture/GrayRGBA32Sse2.h"
#include "texture/Lanes.h"
#include "texture/PixelLayout.h"
#include "texture/RgbPixel.h"
#include "texture/RgbaPixel.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace gatecrash::RawTextureJobs {

// Per-pixel luma in place; alpha is left alone.
template <class Pixel> struct GrayscaleJob {
    using Channel = ChannelOf<Pixel>;

    std::span<Pixel> data;

    int Length() const { return static_cast<int>(data.size()); }

    void Execute(int i) { ExecuteRange(i, i + 1); }

    void ExecuteRange(int begin, int end) {
        Pixel* pixels = data.data() + begin;
        const auto count = static_cast<std::size_t>(end - begin);
        const auto scalar = [pixels](std::size_t k) {
            Pixel& pixel = pixels[k];
            const Channel g = Luma(pixel.R, pixel.G, pixel.B);
            pixel.R = g;
            pixel.G = g;
            pixel.B = g;
        };
#if defined(__SSE2__)
        if constexpr (std::is_same_v<Pixel, RGBA32>) {
            ForEachLane<GrayRGBA32Sse2::PIXELS>(
                count, [pixels](std::size_t k) { GrayRGBA32Sse2::Apply(pixels + k); }, scalar);
            return;
        }
#endif
        for (std::size_t k = 0; k < count; ++k)
            scalar(k);
    }

    // R x 0.3 + G x 0.59 + B x 0.11 truncated, in integers so that it is exact: the weights sum to one, so a
    // gray pixel keeps its level. 8-bit sums stay below 2^16.
    static Channel Luma(Channel r, Channel g, Channel b) {
        using Wide = std::conditional_t<sizeof(Channel) == 1, std::uint16_t, std::uint32_t>;
        const auto weighted = static_cast<Wide>(Wide{30} * r + Wide{59} * g + Wide{11} * b);
        return static_cast<Channel>(weighted / Wide{100});
    }
};

using GrayscaleRGB24Job = GrayscaleJob<RGB24>;
using GrayscaleRGB48Job = GrayscaleJob<RGB48>;
using GrayscaleRGBA32Job = GrayscaleJob<RGBA32>;
using GrayscaleRGBA64Job = GrayscaleJob<RGBA64>;

} // namespace gatecrash::RawTextureJobs

#pragma once

#include "texture/Lanes.h"
#include "texture/PixelLayout.h"
#include "texture/RgbPixel.h"
#include "texture/RgbaPixel.h"

#include <bit>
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
        if constexpr (std::is_same_v<Pixel, RGBA32> && std::endian::native == std::endian::little) {
            auto* words = reinterpret_cast<std::uint32_t*>(pixels);
            ForEachLane<LANES>(
                count,
                [words](std::size_t k) { StoreLanes(words + k, GrayWords(LoadLanes<LANES>(words + k))); },
                scalar);
        } else {
            for (std::size_t k = 0; k < count; ++k)
                scalar(k);
        }
    }

    // R x 0.3 + G x 0.59 + B x 0.11 truncated, in integers so that it is exact: the weights sum to one, so a
    // gray pixel keeps its level. 8-bit sums stay below 2^16.
    static Channel Luma(Channel r, Channel g, Channel b) {
        using Wide = std::conditional_t<sizeof(Channel) == 1, std::uint16_t, std::uint32_t>;
        const auto weighted = static_cast<Wide>(Wide{30} * r + Wide{59} * g + Wide{11} * b);
        return static_cast<Channel>(weighted / Wide{100});
    }

private:
    // RGBA32 pixels as little-endian words, R in the low byte: the same luma, with the division by 100 done
    // in single precision, half a step off every multiple of 100 so that it truncates exactly for every 8-bit
    // weighted sum (checked below), and the gray copied into the three bytes by shifts.
    static constexpr float HUNDREDTH = 0.01f;
    static constexpr bool DivisionIsExact() {
        for (int weighted = 0; weighted <= 100 * 255; ++weighted)
            if (static_cast<int>((static_cast<float>(weighted) + 0.5f) * HUNDREDTH) != weighted / 100)
                return false;
        return true;
    }
    static_assert(DivisionIsExact());

    static Lanes<std::uint32_t> GrayWords(const Lanes<std::uint32_t>& words) {
        using Ints = Lanes<std::int32_t>;
        const Ints pixels = reinterpret_cast<Ints>(words);
        const Ints weighted = 30 * (pixels & 0xFF) + 59 * (pixels >> 8 & 0xFF) + 11 * (pixels >> 16 & 0xFF);
        const Ints luma = __builtin_convertvector(
            (__builtin_convertvector(weighted, Lanes<float>) + 0.5f) * HUNDREDTH, Ints);
        return reinterpret_cast<Lanes<std::uint32_t>>((pixels & static_cast<std::int32_t>(0xFF000000u)) |
                                                      luma | luma << 8 | luma << 16);
    }
};

using GrayscaleRGB24Job = GrayscaleJob<RGB24>;
using GrayscaleRGB48Job = GrayscaleJob<RGB48>;
using GrayscaleRGBA32Job = GrayscaleJob<RGBA32>;
using GrayscaleRGBA64Job = GrayscaleJob<RGBA64>;

} // namespace gatecrash::RawTextureJobs

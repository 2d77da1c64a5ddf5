#pragma once

#include "texture/BoxPasses.h"
#include "texture/ChannelLoops.h"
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

    void Execute(int i) { ExecuteRange(i, i + 1); }

    void ExecuteRange(int begin, int end) {
        const auto count = static_cast<std::size_t>(end - begin);
        if constexpr (std::is_same_v<Pixel, RGB565>) {
            // The three fields fill all 16 bits, so the complement of each is the complement of the whole.
            RGB565* pixels = data.data() + begin;
            ForEachValue(count, [pixels](std::size_t k) { pixels[k].Value = Invert(pixels[k].Value); });
        } else {
            constexpr int CHANNELS = PixelLayout<Pixel>::CHANNELS;
            constexpr int COLOR_CHANNELS = PixelLayout<Pixel>::COLOR_CHANNELS;
            auto* channels = ChannelsOf(data.subspan(static_cast<std::size_t>(begin), count));
            if constexpr (CHANNELS == COLOR_CHANNELS) {
                ForEachValue(count * CHANNELS, [channels](std::size_t j) { channels[j] = Invert(channels[j]); });
            } else {
                ForEachValue(count, [channels](std::size_t k) {
                    for (int c = 0; c < COLOR_CHANNELS; ++c)
                        channels[k * CHANNELS + c] = Invert(channels[k * CHANNELS + c]);
                });
            }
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

#pragma once

#include "texture/PixelLayout.h"
#include "texture/RG32.h"
#include "texture/RGB565.h"
#include "texture/RgbPixel.h"
#include "texture/RgbaPixel.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace gatecrash::RawTextureJobs {

// Per-pixel complement of every colour channel in place; alpha is left alone. Also run over whole ranges.
template <class Pixel> struct InvertJob {
    std::span<Pixel> data;

    int Length() const { return static_cast<int>(data.size()); }

    static std::uint8_t Invert(std::uint8_t b) { return static_cast<std::uint8_t>(~b); }
    static std::uint16_t Invert(std::uint16_t b) { return static_cast<std::uint16_t>(~b); }

    void Execute(int i) { ExecuteRange(i, i + 1); }

    // The colour channels' bytes are flipped and alpha's kept by one exclusive-or with a mask that repeats
    // every pixel. A block holds whole pixels of every format whose mask is not all ones.
    void ExecuteRange(int begin, int end) {
        using Block = std::uint8_t __attribute__((vector_size(16)));
        static_assert(sizeof(Block) % sizeof(Pixel) == 0 || COLOR_BYTES == sizeof(Pixel));
        Block mask;
        for (std::size_t k = 0; k < sizeof(Block); ++k)
            mask[k] = MaskByte(k);
        auto* bytes = reinterpret_cast<std::uint8_t*>(data.data() + begin);
        const auto count = static_cast<std::size_t>(end - begin) * sizeof(Pixel);
        std::size_t i = 0;
        for (; i + sizeof(Block) <= count; i += sizeof(Block)) {
            Block block;
            std::memcpy(&block, bytes + i, sizeof block);
            block ^= mask;
            std::memcpy(bytes + i, &block, sizeof block);
        }
        for (; i < count; ++i)
            bytes[i] ^= MaskByte(i);
    }

private:
    // Colour channels come first in every format; RGB565's three fields fill all its bits.
    static constexpr std::size_t COLOR_BYTES = [] {
        if constexpr (std::is_same_v<Pixel, RGB565>)
            return sizeof(Pixel);
        else
            return PixelLayout<Pixel>::COLOR_CHANNELS * sizeof(ChannelOf<Pixel>);
    }();

    static std::uint8_t MaskByte(std::size_t byte) { return byte % sizeof(Pixel) < COLOR_BYTES ? 0xFF : 0; }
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

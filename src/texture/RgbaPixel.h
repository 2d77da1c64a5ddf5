/*
 * Defines a four-channel pixel for a given channel type, with the layout entry that gives the
 * generic helpers indexed access and tells them which channels are colour.
 */
#pragma once

#include "texture/PixelLayout.h"

#include <cstdint>

namespace gatecrash::RawTextureJobs {

// Red, green, blue and alpha channels of one width, in that order in memory.
template <class C> struct RgbaPixel {
    using Channel = C;

    Channel R = 0, G = 0, B = 0, A = 0;

    RgbaPixel() = default;
    RgbaPixel(Channel r, Channel g, Channel b, Channel a) : R(r), G(g), B(b), A(a) {}
    explicit RgbaPixel(const Int4& ints) : RgbaPixel(FromInts<RgbaPixel>(ints)) {}
    explicit operator Int4() const { return ToInts(*this); }
};

template <class C> struct PixelLayout<RgbaPixel<C>> {
    using Channel = C;
    static constexpr int CHANNELS = 4;
    // One less than CHANNELS, so code that works on colour leaves alpha alone: InvertJob flips
    // bytes 0 to 2 of an RGBA32 and keeps byte 3.
    static constexpr int COLOR_CHANNELS = 3;
    static constexpr std::array<Channel RgbaPixel<C>::*, 4> MEMBERS{&RgbaPixel<C>::R, &RgbaPixel<C>::G,
                                                                    &RgbaPixel<C>::B, &RgbaPixel<C>::A};
};

using RGBA32 = RgbaPixel<std::uint8_t>;
using RGBA64 = RgbaPixel<std::uint16_t>;

static_assert(sizeof(RGBA32) == 4, "a pixel must match the raw buffer's layout");
static_assert(sizeof(RGBA64) == 8, "a pixel must match the raw buffer's layout");

} // namespace gatecrash::RawTextureJobs

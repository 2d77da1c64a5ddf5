/*
 * Defines a three-channel pixel for a given channel type, with the layout entry that lets the
 * generic helpers loop over its channels by index.
 */
#pragma once

#include "texture/PixelLayout.h"

#include <cstdint>

namespace gatecrash::RawTextureJobs {

// Red, green and blue channels of one width, in that order in memory.
template <class C> struct RgbPixel {
    using Channel = C;

    Channel R = 0, G = 0, B = 0;

    RgbPixel() = default;
    RgbPixel(Channel r, Channel g, Channel b) : R(r), G(g), B(b) {}
    // The layout is specialised further down, which works because a template's member bodies are
    // instantiated on use. Values are cut to the channel width, so 256 becomes 0 in RGB24.
    explicit RgbPixel(const Int3& ints) : RgbPixel(FromInts<RgbPixel>(ints)) {}
    explicit operator Int3() const { return ToInts(*this); }
};

template <class C> struct PixelLayout<RgbPixel<C>> {
    using Channel = C;
    static constexpr int CHANNELS = 3;
    static constexpr int COLOR_CHANNELS = 3;
    static constexpr std::array<Channel RgbPixel<C>::*, 3> MEMBERS{&RgbPixel<C>::R, &RgbPixel<C>::G,
                                                                   &RgbPixel<C>::B};
};

using RGB24 = RgbPixel<std::uint8_t>;
using RGB48 = RgbPixel<std::uint16_t>;

static_assert(sizeof(RGB24) == 3, "a pixel must match the raw buffer's layout");
static_assert(sizeof(RGB48) == 6, "a pixel must match the raw buffer's layout");

} // namespace gatecrash::RawTextureJobs

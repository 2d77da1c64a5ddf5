/*
 * Defines a two-channel 16-bit pixel and the layout entry through which the generic channel
 * helpers reach its members by index.
 */
#pragma once

#include "texture/PixelLayout.h"

#include <cstdint>

namespace gatecrash::RawTextureJobs {

// Red and green, 16-bit each, in that order in memory.
struct RG32 {
    std::uint16_t R = 0, G = 0;

    RG32() = default;
    RG32(std::uint16_t r, std::uint16_t g) : R(r), G(g) {}
    explicit RG32(const Int2& ints);
    explicit operator Int2() const;
};

static_assert(sizeof(RG32) == 4, "a pixel must match the raw buffer's layout");

template <> struct PixelLayout<RG32> {
    using Channel = std::uint16_t;
    static constexpr int CHANNELS = 2;
    static constexpr int COLOR_CHANNELS = 2;
    static constexpr std::array<Channel RG32::*, 2> MEMBERS{&RG32::R, &RG32::G};
};

// Defined after the PixelLayout specialisation, which FromInts and ToInts need. Components are cut
// to 16 bits, so 65537 becomes 1.
inline RG32::RG32(const Int2& ints) : RG32(FromInts<RG32>(ints)) {}
inline RG32::operator Int2() const {
    return ToInts(*this);
}

} // namespace gatecrash::RawTextureJobs

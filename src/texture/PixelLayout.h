#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace gatecrash::RawTextureJobs {

// Integer vectors with one component per channel, the formats' explicit conversion targets.
using Int2 = std::array<int, 2>;
using Int3 = std::array<int, 3>;
using Int4 = std::array<int, 4>;

// Describes a pixel format to the filters: its channel type and, for the multi-channel formats, the channel
// members in memory order. The colour channels come first; the alpha, where there is one, is last.
template <class Pixel> struct PixelLayout;

template <> struct PixelLayout<std::uint8_t> {
    using Channel = std::uint8_t;
    static constexpr int CHANNELS = 1;
    static constexpr int COLOR_CHANNELS = 1;
};

template <> struct PixelLayout<std::uint16_t> {
    using Channel = std::uint16_t;
    static constexpr int CHANNELS = 1;
    static constexpr int COLOR_CHANNELS = 1;
};

template <class Pixel> using ChannelOf = typename PixelLayout<Pixel>::Channel;

template <class Pixel> ChannelOf<Pixel> GetChannel(const Pixel& pixel, int channel) {
    if constexpr (std::is_integral_v<Pixel>) {
        return pixel;
    } else {
        return pixel.*PixelLayout<Pixel>::MEMBERS[static_cast<std::size_t>(channel)];
    }
}

template <class Pixel> void SetChannel(Pixel& pixel, int channel, ChannelOf<Pixel> value) {
    if constexpr (std::is_integral_v<Pixel>) {
        pixel = value;
    } else {
        pixel.*PixelLayout<Pixel>::MEMBERS[static_cast<std::size_t>(channel)] = value;
    }
}

template <class Pixel> std::array<int, PixelLayout<Pixel>::CHANNELS> ToInts(const Pixel& pixel) {
    std::array<int, PixelLayout<Pixel>::CHANNELS> ints{};
    for (int c = 0; c < PixelLayout<Pixel>::CHANNELS; ++c)
        ints[static_cast<std::size_t>(c)] = GetChannel(pixel, c);
    return ints;
}

// Each component is cut to the channel's width.
template <class Pixel> Pixel FromInts(const std::array<int, PixelLayout<Pixel>::CHANNELS>& ints) {
    Pixel pixel{};
    for (int c = 0; c < PixelLayout<Pixel>::CHANNELS; ++c)
        SetChannel(pixel, c, static_cast<ChannelOf<Pixel>>(ints[static_cast<std::size_t>(c)]));
    return pixel;
}

template <class Pixel>
concept MultiChannelPixel = !std::is_integral_v<Pixel> && requires {
    PixelLayout<Pixel>::MEMBERS;
};

// Per-channel arithmetic that wraps around at the channel width.
template <MultiChannelPixel Pixel> Pixel operator+(const Pixel& a, const Pixel& b) {
    Pixel sum = a;
    for (int c = 0; c < PixelLayout<Pixel>::CHANNELS; ++c)
        SetChannel(sum, c, static_cast<ChannelOf<Pixel>>(GetChannel(a, c) + GetChannel(b, c)));
    return sum;
}

template <MultiChannelPixel Pixel> Pixel operator-(const Pixel& a, const Pixel& b) {
    Pixel difference = a;
    for (int c = 0; c < PixelLayout<Pixel>::CHANNELS; ++c)
        SetChannel(difference, c, static_cast<ChannelOf<Pixel>>(GetChannel(a, c) - GetChannel(b, c)));
    return difference;
}

template <MultiChannelPixel Pixel> bool operator==(const Pixel& a, const Pixel& b) {
    return ToInts(a) == ToInts(b);
}

} // namespace gatecrash::RawTextureJobs

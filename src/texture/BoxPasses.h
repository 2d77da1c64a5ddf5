#pragma once

#include "texture/PixelLayout.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>

namespace gatecrash::RawTextureJobs {

// Round half to even without a library call: adding 2^23 leaves no fraction bits, so the FPU's default
// rounding does the work. Blur sums are never negative and stay far below 2^23.
inline float RoundHalfEven(float value) {
    constexpr float SHIFT = 8388608.0f;
    return value < SHIFT ? (value + SHIFT) - SHIFT : value;
}

// The running-sum box filter along one direction of a w x h image: `lines` lines of `length` pixels, the
// first pixel of line k at k * lineStride, neighbours `step` apart. Pixels beyond a line's ends repeat its
// end pixels, so a radius wider than the line still reads only the line.
template <class Pixel>
void RunningBox(std::span<const Pixel> src, std::span<Pixel> dst, int lines, int length, int lineStride,
                int step, int r) {
    if (lines <= 0 || length <= 0) return;
    constexpr int CHANNELS = PixelLayout<Pixel>::CHANNELS;
    const float iarr = 1.0f / static_cast<float>(r + r + 1);
    // Very wide windows lose single-precision exactness; the clamp keeps any drift inside the channel.
    constexpr auto MAX = static_cast<float>(std::numeric_limits<ChannelOf<Pixel>>::max());
    for (int line = 0; line < lines; ++line) {
        const auto pixel = [&](int column) -> const Pixel& {
            return src[static_cast<std::size_t>(line * lineStride +
                                                std::clamp(column, 0, length - 1) * step)];
        };
        std::array<float, CHANNELS> sums{};
        for (int c = 0; c < CHANNELS; ++c) {
            sums[c] = static_cast<float>(r + 1) * static_cast<float>(GetChannel(pixel(0), c));
            for (int column = 0; column < r; ++column)
                sums[c] += static_cast<float>(GetChannel(pixel(column), c));
        }
        for (int column = 0; column < length; ++column) {
            const Pixel& ahead = pixel(column + r);
            const Pixel& behind = pixel(column - r - 1);
            Pixel& out = dst[static_cast<std::size_t>(line * lineStride + column * step)];
            for (int c = 0; c < CHANNELS; ++c) {
                sums[c] +=
                    static_cast<float>(GetChannel(ahead, c)) - static_cast<float>(GetChannel(behind, c));
                SetChannel(
                    out, c,
                    static_cast<ChannelOf<Pixel>>(std::clamp(RoundHalfEven(sums[c] * iarr), 0.0f, MAX)));
            }
        }
    }
}

// The horizontal pass along each row, and the vertical ("total") pass along each column.
template <class Pixel>
void BoxBlurHorizontal(std::span<const Pixel> src, std::span<Pixel> dst, int w, int h, int r) {
    RunningBox(src, dst, h, w, w, 1, r);
}

template <class Pixel>
void BoxBlurTotal(std::span<const Pixel> src, std::span<Pixel> dst, int w, int h, int r) {
    RunningBox(src, dst, w, h, 1, w, r);
}

// One box blur of `image` in place: the horizontal pass into `scratch`, then the vertical pass back.
template <class Pixel>
void BoxBlurInPlace(std::span<Pixel> image, std::span<Pixel> scratch, int w, int h, int r) {
    BoxBlurHorizontal<Pixel>(image, scratch, w, h, r);
    BoxBlurTotal<Pixel>(scratch, image, w, h, r);
}

// A blur needs its w x h pixels in the buffer and a radius of at least 0.
inline void CheckBlurArguments(std::size_t pixels, int w, int h, int r) {
    if (r < 0) throw std::invalid_argument("blur radius must not be negative, got " + std::to_string(r));
    if (w > 0 && h > 0 && pixels < static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
        throw std::invalid_argument("buffer of " + std::to_string(pixels) + " pixels is smaller than " +
                                    std::to_string(w) + " x " + std::to_string(h));
}

} // namespace gatecrash::RawTextureJobs

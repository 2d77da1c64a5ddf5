#pragma once

#include "texture/Lanes.h"
#include "texture/NarrowDivider.h"
#include "texture/PixelLayout.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace gatecrash::RawTextureJobs {

// Round half to even without a library call: adding 2^23 leaves no fraction bits, so the FPU's default
// rounding does the work. Blur sums are never negative and stay far below 2^23.
inline float RoundHalfEven(float value) {
    constexpr float SHIFT = 8388608.0f;
    return value < SHIFT ? (value + SHIFT) - SHIFT : value;
}

// The running sums of a box blur over one format's channels, COUNT values at a time. The sums are held in
// single precision; while every sum a window can reach is below 2^24 a float holds it exactly, so an integer
// holds the same values and adds faster (16 bits wide for the narrow windows of 8-bit channels, twice as many
// to a vector, and rounded by one multiply where that is exact). Wider windows of 16-bit channels keep the
// float sums. The vectors' arithmetic is the scalar arithmetic lane by lane, so both give the same pixels.
template <class Pixel, class Sum, int COUNT> class RunningBox {
public:
    using Channel = ChannelOf<Pixel>;
    static constexpr int CHANNELS = PixelLayout<Pixel>::CHANNELS;

    explicit RunningBox(int r)
        : r(r), iarr(1.0f / static_cast<float>(r + r + 1)),
          divider(r, IsNarrow() ? static_cast<int>(std::numeric_limits<Channel>::max()) * (2 * r + 1) : -1,
                  [this](int sum) { return static_cast<int>(Rounded(static_cast<Sum>(sum))); }) {}

    // The horizontal pass along each of the h rows of w pixels; `src` and `dst` may be the same buffer, in
    // which case each row is read from a copy, since the window still needs pixels already written.
    void Rows(const Channel* src, Channel* dst, int w, int h) const {
        if (w <= 0 || h <= 0) return;
        const auto values = static_cast<std::size_t>(w) * CHANNELS;
        Channel* original = src == dst ? Scratch<Channel>(values * ROWS) : nullptr;
        int y = 0;
        for (; y + ROWS <= h; y += ROWS)
            RowsAt<ROWS>(src, dst, original, values, y, w);
        for (; y < h; ++y)
            RowsAt<1>(src, dst, original, values, y, w);
    }

    // The vertical pass along each of the w columns of h pixels, a whole row of column sums at a time so
    // that every row is read and written in memory order. `src` and `dst` must not overlap.
    void Columns(const Channel* src, Channel* dst, int w, int h) const {
        if (w <= 0 || h <= 0) return;
        const auto values = static_cast<std::size_t>(w) * CHANNELS;
        const auto row = [&](int y) {
            return src + static_cast<std::size_t>(std::clamp(y, 0, h - 1)) * values;
        };
        Sum* sums = Scratch<Sum>(values);
        for (std::size_t j = 0; j < values; ++j)
            sums[j] = static_cast<Sum>(static_cast<Sum>(r + 1) * static_cast<Sum>(src[j]));
        for (int y = 0; y < r; ++y) {
            const Channel* line = row(y);
            for (std::size_t j = 0; j < values; ++j)
                sums[j] = static_cast<Sum>(sums[j] + static_cast<Sum>(line[j]));
        }
        for (int y = 0; y < h; ++y) {
            const Channel* ahead = row(y + r);
            const Channel* behind = row(y - r - 1);
            Channel* out = dst + static_cast<std::size_t>(y) * values;
            ForEachLane<COUNT>(
                values,
                [&](std::size_t j) {
                    const SumLanes sum =
                        LoadLanes<COUNT>(sums + j) + (Widened(ahead + j) - Widened(behind + j));
                    StoreLanes(sums + j, sum);
                    StoreLanes(out + j, Rounded<COUNT>(sum));
                },
                [&](std::size_t j) {
                    sums[j] = static_cast<Sum>(sums[j] +
                                               (static_cast<Sum>(ahead[j]) - static_cast<Sum>(behind[j])));
                    out[j] = Rounded(sums[j]);
                });
        }
    }

private:
    using SumLanes = Lanes<Sum, COUNT>;
    // The channels of one pixel side by side; lanes past the format's channels stay zero.
    // Narrow sums take two rows to a vector: the pixel of each row in four lanes.
    static constexpr int ROWS = sizeof(Sum) == 2 ? 2 : 1;
    static_assert(CHANNELS <= 4);

    // One scratch row per thread and value type, grown to the widest row seen and then reused.
    template <class Value> static Value* Scratch(std::size_t values) {
        thread_local std::vector<Value> row;
        if (row.size() < values) row.resize(values);
        return row.data();
    }

    static SumLanes Widened(const Channel* values) {
        return Widen<Sum, COUNT, Channel>(LoadLanes<COUNT>(values));
    }

    // Column `column` of N rows, each row's channels in its own four lanes; unused lanes stay zero.
    template <int N> static Lanes<Sum, 4 * N> PixelsAt(const Channel* const (&lines)[N], int column) {
        Lanes<Channel, 4 * N> channels{};
        for (int k = 0; k < N; ++k)
            std::memcpy(reinterpret_cast<Channel*>(&channels) + 4 * k,
                        lines[k] + static_cast<std::size_t>(column) * CHANNELS, CHANNELS * sizeof(Channel));
        return Widen<Sum, 4 * N, Channel>(channels);
    }

    // Rows y ... y + N - 1 (read from copies in `original` when the pass works in place).
    template <int N>
    void RowsAt(const Channel* src, Channel* dst, Channel* original, std::size_t values, int y, int w) const {
        const Channel* lines[N];
        Channel* outs[N];
        for (int k = 0; k < N; ++k) {
            const std::size_t offset = static_cast<std::size_t>(y + k) * values;
            lines[k] = src + offset;
            outs[k] = dst + offset;
            if (original != nullptr)
                lines[k] = static_cast<const Channel*>(std::memcpy(
                    original + static_cast<std::size_t>(k) * values, lines[k], values * sizeof(Channel)));
        }
        Row<N>(lines, outs, w);
    }

    Channel Rounded(Sum sum) const {
        constexpr auto MAX = static_cast<float>(std::numeric_limits<Channel>::max());
        // Very wide windows lose single-precision exactness; the clamp keeps any drift inside the channel.
        return static_cast<Channel>(std::clamp(RoundHalfEven(static_cast<float>(sum) * iarr), 0.0f, MAX));
    }

    // The same rounding for N sums. The narrowing goes through 16 bits, which the compiler packs in
    // vector registers where it would take a direct narrowing apart lane by lane.
    template <int N> Lanes<Channel, N> Rounded(const Lanes<Sum, N>& sums) const {
        using Floats = Lanes<float, N>;
        using Ints = Lanes<std::int32_t, N>;
        constexpr float SHIFT = 8388608.0f;
        constexpr auto MAX = static_cast<float>(std::numeric_limits<Channel>::max());
        if constexpr (IsNarrow()) {
            if (divider.Exact()) return __builtin_convertvector(divider.Divide<N>(sums), Lanes<Channel, N>);
        }
        Floats rounded;
        if constexpr (std::is_floating_point_v<Sum>) {
            const Floats value = sums * iarr;
            const Floats zero{};
            rounded = value < SHIFT ? (value + SHIFT) - SHIFT : value;
            rounded = rounded < 0.0f ? zero : rounded;
            rounded = rounded > MAX ? zero + MAX : rounded;
        } else {
            // Exact integer sums give a value in [0, MAX] that rounds into the channel: no tests needed.
            const Floats value = __builtin_convertvector(__builtin_convertvector(sums, Ints), Floats) * iarr;
            rounded = (value + SHIFT) - SHIFT;
        }
        const auto words =
            __builtin_convertvector(__builtin_convertvector(rounded, Ints), Lanes<std::uint16_t, N>);
        return __builtin_convertvector(words, Lanes<Channel, N>);
    }

    // The running sum along one row, all channels of a pixel at once, each window's sum rounded into `out`.
    // Pixels beyond the row's ends repeat its end pixels, so the window may be wider than the row; the middle
    // columns need no clamping.
    template <int N> void Row(const Channel* const (&lines)[N], Channel* const (&outs)[N], int length) const {
        const auto pixels = [&](int column) { return PixelsAt<N>(lines, std::clamp(column, 0, length - 1)); };
        Lanes<Sum, 4 * N> running = static_cast<Sum>(r + 1) * pixels(0);
        for (int column = 0; column < r; ++column)
            running += pixels(column);
        const auto step = [&](int column, int ahead, int behind) {
            running += PixelsAt<N>(lines, ahead) - PixelsAt<N>(lines, behind);
            const Lanes<Channel, 4 * N> rounded = Rounded<4 * N>(running);
            for (int k = 0; k < N; ++k)
                std::memcpy(outs[k] + static_cast<std::size_t>(column) * CHANNELS,
                            reinterpret_cast<const Channel*>(&rounded) + 4 * k, CHANNELS * sizeof(Channel));
        };
        const int leftEnd = std::min(r + 1, length);
        for (int column = 0; column < leftEnd; ++column)
            step(column, std::min(column + r, length - 1), 0);
        for (int column = r + 1; column < length - r; ++column)
            step(column, column + r, column - r - 1);
        for (int column = std::max(r + 1, length - r); column < length; ++column)
            step(column, length - 1, column - r - 1);
    }

    static constexpr bool IsNarrow() { return std::is_same_v<Sum, std::uint16_t> && sizeof(Channel) == 1; }

    int r;
    float iarr;
    NarrowDivider divider;
};

// Which sums a window of radius r needs: 16-bit ones while an 8-bit window's sum fits them, 32-bit ones while
// a float would hold the sum exactly, else floats.
enum class SumWidth { Narrow, Wide, Float };

template <class Pixel> SumWidth SumWidthFor(int r) {
    constexpr auto MAX = static_cast<long long>(std::numeric_limits<ChannelOf<Pixel>>::max());
    const long long widest = MAX * (2LL * r + 1);
    if (sizeof(ChannelOf<Pixel>) == 1 && widest <= std::numeric_limits<std::uint16_t>::max())
        return SumWidth::Narrow;
    return widest < (1LL << 24) ? SumWidth::Wide : SumWidth::Float;
}

template <class Pixel, class Pass> void WithRunningBox(int r, Pass&& pass) {
    switch (SumWidthFor<Pixel>(r)) {
    case SumWidth::Narrow:
        pass(RunningBox<Pixel, std::uint16_t, 8>(r));
        break;
    case SumWidth::Wide:
        pass(RunningBox<Pixel, std::int32_t, 4>(r));
        break;
    case SumWidth::Float:
        pass(RunningBox<Pixel, float, 4>(r));
        break;
    }
}

template <class Pixel> ChannelOf<Pixel>* ChannelsOf(std::span<Pixel> image) {
    return reinterpret_cast<ChannelOf<Pixel>*>(image.data());
}
template <class Pixel> const ChannelOf<Pixel>* ChannelsOf(std::span<const Pixel> image) {
    return reinterpret_cast<const ChannelOf<Pixel>*>(image.data());
}

// One box blur: the horizontal pass along each row from `src` into `mid` (which may be `src`), then the
// vertical ("total") pass along each column from `mid` into `dst`. Both passes share one set of running sums,
// so the rounding is worked out once.
template <class Pixel>
void BoxBlurPasses(std::span<const Pixel> src, std::span<Pixel> mid, std::span<Pixel> dst, int w, int h,
                   int r) {
    WithRunningBox<Pixel>(r, [&](const auto& box) {
        box.Rows(ChannelsOf(src), ChannelsOf(mid), w, h);
        box.Columns(ChannelsOf(std::span<const Pixel>(mid)), ChannelsOf(dst), w, h);
    });
}

// One box blur of `image` in place: the horizontal pass into `scratch`, then the vertical pass back.
template <class Pixel>
void BoxBlurInPlace(std::span<Pixel> image, std::span<Pixel> scratch, int w, int h, int r) {
    BoxBlurPasses<Pixel>(image, scratch, image, w, h, r);
}

// A blur needs its w x h pixels in the buffer and a radius of at least 0.
inline void CheckBlurArguments(std::size_t pixels, int w, int h, int r) {
    if (r < 0) throw std::invalid_argument("blur radius must not be negative, got " + std::to_string(r));
    if (w > 0 && h > 0 && pixels < static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
        throw std::invalid_argument("buffer of " + std::to_string(pixels) + " pixels is smaller than " +
                                    std::to_string(w) + " x " + std::to_string(h));
}

} // namespace gatecrash::RawTextureJobs

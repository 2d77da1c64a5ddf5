#pragma once

#include "texture/PixelLayout.h"
#include "texture/RG32.h"
#include "texture/RgbPixel.h"
#include "texture/RgbaPixel.h"
#include "texture/ShortLived.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace gatecrash::RawTextureJobs {

// Per-pixel edge strength: the larger colour-sum step to the right and to the lower neighbour. Neighbours are
// read from the scratch copy, so pixels can be written in any order.
template <class Pixel> struct EdgeDetectJob {
    std::vector<Pixel, ShortLived<Pixel>> copy;
    int Last;
    int Width;
    std::span<Pixel> results;

    EdgeDetectJob(std::span<Pixel> data, int texture_width)
        : copy(data.begin(), data.end()), Last(static_cast<int>(data.size()) - 1), Width(texture_width),
          results(data) {
        if (Width <= 0)
            throw std::invalid_argument("texture width must be positive, got " + std::to_string(Width));
        // A partial last row would send its last pixel's right neighbour past the buffer's end.
        if (data.size() % static_cast<std::size_t>(Width) != 0)
            throw std::invalid_argument("buffer of " + std::to_string(data.size()) +
                                        " pixels is not a whole number of rows of " + std::to_string(Width));
    }

    int Length() const { return Last + 1; }

    void Execute(int i) {
        const int right = (i + 1) % Width == 0 ? i : i + 1;
        const int lower = i + Width > Last ? i : i + Width;
        const int own = ColourSum(i);
        const int e = std::max(std::abs(own - ColourSum(lower)), std::abs(own - ColourSum(right)));
        Pixel& pixel = results[static_cast<std::size_t>(i)];
        for (int c = 0; c < PixelLayout<Pixel>::COLOR_CHANNELS; ++c)
            SetChannel(pixel, c, static_cast<ChannelOf<Pixel>>(e));
    }

private:
    int ColourSum(int p) const {
        int sum = 0;
        for (int c = 0; c < PixelLayout<Pixel>::COLOR_CHANNELS; ++c)
            sum += GetChannel(copy[static_cast<std::size_t>(p)], c);
        return sum;
    }
};

using EdgeDetectR16Job = EdgeDetectJob<std::uint16_t>;
using EdgeDetectRG32Job = EdgeDetectJob<RG32>;
using EdgeDetectRGB24Job = EdgeDetectJob<RGB24>;
using EdgeDetectRGB48Job = EdgeDetectJob<RGB48>;
using EdgeDetectRGBA32Job = EdgeDetectJob<RGBA32>;
using EdgeDetectRGBA64Job = EdgeDetectJob<RGBA64>;

} // namespace gatecrash::RawTextureJobs

#pragma once

#include "texture/BoxPasses.h"
#include "texture/RG32.h"
#include "texture/RgbPixel.h"
#include "texture/RgbaPixel.h"
#include "texture/ShortLived.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace gatecrash::RawTextureJobs {

// Gaussian blur of `sigma` in place, approximated by three box blurs of matched widths.
template <class Pixel> struct GaussianBlurJob {
    static constexpr int BOX_COUNT = 3;

    std::vector<Pixel, ShortLived<Pixel>> copy;
    std::span<Pixel> results;
    int w;
    int h;
    float sigma;
    std::vector<float> boxes;

    GaussianBlurJob(std::span<Pixel> data, int texture_width, int texture_height, float sigma)
        : copy(data.begin(), data.end()), results(data), w(texture_width), h(texture_height), sigma(sigma),
          boxes(BOX_COUNT, 0.0f) {
        CheckBlurArguments(data.size(), w, h, 0);
    }

    void Execute() {
        BoxesForGauss(sigma, boxes);
        BoxBlur(copy, results, Radius(0));
        BoxBlur(results, copy, Radius(1));
        BoxBlur(copy, results, Radius(2));
    }

private:
    int Radius(int box) const {
        return static_cast<int>((boxes[static_cast<std::size_t>(box)] - 1.0f) / 2.0f);
    }

    static void BoxesForGauss(float sigma, std::vector<float>& boxes) {
        const float n = BOX_COUNT;
        const float wIdeal = std::sqrt(12.0f * sigma * sigma / n + 1.0f);
        auto wl = static_cast<int>(std::floor(wIdeal));
        if (wl % 2 == 0) --wl;
        const int wu = wl + 2;
        const auto wlf = static_cast<float>(wl);
        const float mIdeal =
            (12.0f * sigma * sigma - n * wlf * wlf - 4.0f * n * wlf - 3.0f * n) / (-4.0f * wlf - 4.0f);
        const auto m = static_cast<int>(std::nearbyint(mIdeal));
        for (int k = 0; k < BOX_COUNT; ++k)
            boxes[static_cast<std::size_t>(k)] = static_cast<float>(k < m ? wl : wu);
    }

    // Blurs the image held in `src` into `dst`, using `src` as the scratch buffer: the horizontal pass in
    // place in `src`, then the vertical pass into `dst`. Both buffers end as a copy of `src` into `dst`
    // followed by the two passes would leave them, without the copy.
    void BoxBlur(std::span<Pixel> src, std::span<Pixel> dst, int r) const {
        BoxBlurPasses<Pixel>(src, src, dst, w, h, r);
    }
};

using GaussianBlurR16Job = GaussianBlurJob<std::uint16_t>;
using GaussianBlurRG32Job = GaussianBlurJob<RG32>;
using GaussianBlurRGB24Job = GaussianBlurJob<RGB24>;
using GaussianBlurRGB48Job = GaussianBlurJob<RGB48>;
using GaussianBlurRGBA32Job = GaussianBlurJob<RGBA32>;
using GaussianBlurRGBA64Job = GaussianBlurJob<RGBA64>;

} // namespace gatecrash::RawTextureJobs

/*
 * Blurs a caller-owned pixel buffer, which must outlive the job: construction sizes the scratch
 * and checks the arguments, then Execute runs rows into the scratch and columns back.
 */
#pragma once

#include "texture/BoxPasses.h"
#include "texture/RG32.h"
#include "texture/RgbPixel.h"
#include "texture/RgbaPixel.h"
#include "texture/ShortLived.h"

#include <cstdint>
#include <span>
#include <vector>

namespace gatecrash::RawTextureJobs {

// Box blur of radius r in place, through the scratch copy.
template <class Pixel> struct BoxBlurJob {
    std::vector<Pixel, ShortLived<Pixel>> copy;
    int w;
    int h;
    int r;
    std::span<Pixel> results;

    BoxBlurJob(std::span<Pixel> data, int texture_width, int texture_height, int radius)
        : copy(data.begin(), data.end()), w(texture_width), h(texture_height), r(radius), results(data) {
        // A zero width or height passes, and both passes then return without writing.
        CheckBlurArguments(data.size(), w, h, r);
    }

    // With r = 1 each pass averages 3 pixels, repeating edge pixels past the border.
    void Execute() { BoxBlurInPlace<Pixel>(results, copy, w, h, r); }
};

using BoxBlurR16Job = BoxBlurJob<std::uint16_t>;
using BoxBlurRG32Job = BoxBlurJob<RG32>;
using BoxBlurRGB24Job = BoxBlurJob<RGB24>;
using BoxBlurRGB48Job = BoxBlurJob<RGB48>;
using BoxBlurRGBA32Job = BoxBlurJob<RGBA32>;
using BoxBlurRGBA64Job = BoxBlurJob<RGBA64>;

} // namespace gatecrash::RawTextureJobs

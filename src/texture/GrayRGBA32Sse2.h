#pragma once

#if defined(__SSE2__)

#include <cstddef>
#include <cstdint>
#include <emmintrin.h>

namespace gatecrash::RawTextureJobs {

// Luma of RGBA32 pixels eight at a time, in 16-bit lanes where SSE2 multiplies fast (its 32-bit lane
// multiply is slow): R and B, the even bytes, meet their weights in one multiply-add per pixel, G, an odd
// byte, in another; the division by 100 is a multiply-high, and the gray goes back into the bytes by
// interleaves.
struct GrayRGBA32Sse2 {
    static constexpr std::size_t PIXELS = 8;

    // floor(x / 100) == (x * DIVIDER) >> (16 + DIVIDER_SHIFT) for every weighted sum of 8-bit channels.
    static constexpr std::uint32_t DIVIDER = 41944;
    static constexpr int DIVIDER_SHIFT = 6;
    static constexpr std::uint32_t MAX_WEIGHTED = 100 * 255;

    static constexpr bool DivisionIsExact() {
        for (std::uint32_t x = 0; x <= MAX_WEIGHTED; ++x)
            if ((x * DIVIDER) >> (16 + DIVIDER_SHIFT) != x / 100) return false;
        return true;
    }

    // Replaces the colour of the eight pixels at `pixels`, keeping their alpha.
    static void Apply(void* pixels) {
        auto* block = static_cast<__m128i*>(pixels);
        const __m128i first = _mm_loadu_si128(block);
        const __m128i second = _mm_loadu_si128(block + 1);
        // Each weighted sum is below 2^15, so the signed pack keeps them all.
        const __m128i weighted = _mm_packs_epi32(Weighted(first), Weighted(second));
        const __m128i gray = _mm_srli_epi16(
            _mm_mulhi_epu16(weighted, _mm_set1_epi16(static_cast<short>(DIVIDER))), DIVIDER_SHIFT);
        // (g, g) byte pairs, interleaved with (g, 0) pairs, give each pixel g, g, g and a zero alpha.
        const __m128i doubled = _mm_or_si128(gray, _mm_slli_epi16(gray, 8));
        const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        _mm_storeu_si128(block, _mm_or_si128(_mm_and_si128(first, alpha), _mm_unpacklo_epi16(doubled, gray)));
        _mm_storeu_si128(block + 1,
                         _mm_or_si128(_mm_and_si128(second, alpha), _mm_unpackhi_epi16(doubled, gray)));
    }

private:
    // 30 R + 59 G + 11 B of four pixels, one per 32-bit lane.
    static __m128i Weighted(__m128i pixels) {
        const __m128i redBlue = _mm_and_si128(pixels, _mm_set1_epi16(0xFF));
        const __m128i greenAlpha = _mm_srli_epi16(pixels, 8);
        return _mm_add_epi32(_mm_madd_epi16(redBlue, _mm_set1_epi32(11 << 16 | 30)),
                             _mm_madd_epi16(greenAlpha, _mm_set1_epi32(59)));
    }
};
static_assert(GrayRGBA32Sse2::DivisionIsExact());

} // namespace gatecrash::RawTextureJobs

#endif

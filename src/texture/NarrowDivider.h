#pragma once

#include "texture/Lanes.h"

#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gatecrash::RawTextureJobs {

// Rounds the 16-bit window sums of 8-bit channels with one multiply in place of a trip through floats: for a
// window of radius r, ((s + r) x multiplier) >> (16 + shift) is the nearest integer to s / (2r + 1). It is
// only used where, sum by sum over every sum the window can reach, it gives exactly what the single-precision
// rounding gives; the constructor checks that.
class NarrowDivider {
public:
    template <class Rounded>
    NarrowDivider(int r, int maxSum, Rounded&& rounded) : add(static_cast<std::uint16_t>(r)) {
        if (maxSum < 0 || maxSum + r > std::numeric_limits<std::uint16_t>::max()) return;
        const long long d = 2LL * r + 1;
        for (int t = 0; t < 16; ++t) {
            const long long m = ((1LL << (16 + t)) + d - 1) / d;
            if (m > std::numeric_limits<std::uint16_t>::max()) return;
            multiplier = static_cast<std::uint16_t>(m);
            shift = t;
            if (AgreesUpTo(maxSum, rounded)) {
                exact = true;
                return;
            }
        }
    }

    bool Exact() const { return exact; }

    std::uint16_t DivideOne(std::uint16_t sum) const {
        return static_cast<std::uint16_t>((static_cast<std::uint32_t>(sum + add) * multiplier) >>
                                          (16 + shift));
    }

    template <int N> Lanes<std::uint16_t, N> Divide(const Lanes<std::uint16_t, N>& sums) const {
        return MulHigh<N>(sums + add) >> shift;
    }

private:
    template <class Rounded> bool AgreesUpTo(int maxSum, Rounded& rounded) const {
        for (int s = 0; s <= maxSum; ++s)
            if (static_cast<int>(DivideOne(static_cast<std::uint16_t>(s))) != rounded(s)) return false;
        return true;
    }

    template <int N> Lanes<std::uint16_t, N> MulHigh(const Lanes<std::uint16_t, N>& values) const {
#if defined(__SSE2__)
        if constexpr (N == 8)
            return reinterpret_cast<Lanes<std::uint16_t, N>>(_mm_mulhi_epu16(
                reinterpret_cast<__m128i>(values), _mm_set1_epi16(static_cast<short>(multiplier))));
#endif
        const auto wide =
            __builtin_convertvector(values, Lanes<std::uint32_t, N>) * std::uint32_t{multiplier};
        return __builtin_convertvector(wide >> 16, Lanes<std::uint16_t, N>);
    }

    std::uint16_t add;
    std::uint16_t multiplier = 0;
    int shift = 0;
    bool exact = false;
};

} // namespace gatecrash::RawTextureJobs

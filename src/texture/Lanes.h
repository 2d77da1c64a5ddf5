#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace gatecrash::RawTextureJobs {

// Fixed-width vectors of channel values. The compiler maps them onto the target's SIMD registers (SSE2,
// NEON) or, without any, onto plain scalar code, so the filters need no intrinsics of their own.
template <class T, int COUNT> struct VectorOf {
    typedef T Type __attribute__((vector_size(COUNT * sizeof(T))));
};
constexpr int LANES = 4;
template <class T, int COUNT = LANES> using Lanes = typename VectorOf<T, COUNT>::Type;

template <int COUNT, class T> Lanes<T, COUNT> LoadLanes(const T* values) {
    Lanes<T, COUNT> lanes;
    std::memcpy(&lanes, values, sizeof lanes);
    return lanes;
}

template <class Vector, class T> void StoreLanes(T* values, const Vector& lanes) {
    std::memcpy(values, &lanes, sizeof lanes);
}

// COUNT values converted to a wider type. Eight bytes become eight words by one interleave with zeros,
// where the compiler would take the plain conversion apart.
template <class To, int COUNT, class From> Lanes<To, COUNT> Widen(const Lanes<From, COUNT>& values) {
    if constexpr (std::is_same_v<From, std::uint8_t> && std::is_same_v<To, std::uint16_t> && COUNT == 8 &&
                  std::endian::native == std::endian::little) {
        const Lanes<std::uint8_t, 8> zero{};
        return reinterpret_cast<Lanes<std::uint16_t, 8>>(
            __builtin_shufflevector(values, zero, 0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15));
    } else {
        return __builtin_convertvector(values, Lanes<To, COUNT>);
    }
}

// Calls vector(i) for each whole group of COUNT values of [0, count), then scalar(i) for the rest. The
// calls are taken by value, so that what they capture stays in registers across the stores they make.
template <int COUNT, class Vector, class Scalar>
void ForEachLane(std::size_t count, Vector vector, Scalar scalar) {
    std::size_t i = 0;
    for (; i + COUNT <= count; i += COUNT)
        vector(i);
    for (; i < count; ++i)
        scalar(i);
}

} // namespace gatecrash::RawTextureJobs

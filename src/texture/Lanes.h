#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace gatecrash::RawTextureJobs {

// Fixed-width vectors of channel values. The compiler maps them onto the target's SIMD registers (SSE2,
// NEON) or, without any, onto plain scalar code, so the filters need no intrinsics of their own.
constexpr int LANES = 4;
template <class T, int COUNT> struct VectorOf {
    typedef T Type __attribute__((vector_size(COUNT * sizeof(T))));
};
template <class T> using Lanes = typename VectorOf<T, LANES>::Type;
using IntLanes = Lanes<std::int32_t>;
using FloatLanes = Lanes<float>;

template <class T> Lanes<T> LoadLanes(const T* values) {
    Lanes<T> lanes;
    std::memcpy(&lanes, values, sizeof lanes);
    return lanes;
}

template <class T> void StoreLanes(T* values, const Lanes<T>& lanes) {
    std::memcpy(values, &lanes, sizeof lanes);
}

template <class Channel> IntLanes LoadWidened(const Channel* values) {
    return __builtin_convertvector(LoadLanes(values), IntLanes);
}

// Calls vector(i) for each whole group of LANES values of [0, count), then scalar(i) for the rest.
template <class Vector, class Scalar>
void ForEachLane(std::size_t count, Vector&& vector, Scalar&& scalar) {
    std::size_t i = 0;
    for (; i + LANES <= count; i += LANES)
        vector(i);
    for (; i < count; ++i)
        scalar(i);
}

} // namespace gatecrash::RawTextureJobs

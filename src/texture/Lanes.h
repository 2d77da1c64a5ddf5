#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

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

// Calls vector(i) for each whole group of COUNT values of [0, count), then scalar(i) for the rest.
template <int COUNT, class Vector, class Scalar>
void ForEachLane(std::size_t count, Vector&& vector, Scalar&& scalar) {
    std::size_t i = 0;
    for (; i + COUNT <= count; i += COUNT)
        vector(i);
    for (; i < count; ++i)
        scalar(i);
}

} // namespace gatecrash::RawTextureJobs

#pragma once

#include <cstddef>

namespace gatecrash::RawTextureJobs {

// Calls body(i) for every i in [0, count). The work goes in blocks of a fixed length, which the compiler
// turns into vector code even where it would not vectorise a loop of unknown length; the rest runs one by
// one.
template <class Body> void ForEachValue(std::size_t count, Body&& body) {
    constexpr std::size_t BLOCK = 32;
    std::size_t i = 0;
    for (; i + BLOCK <= count; i += BLOCK)
        for (std::size_t k = 0; k < BLOCK; ++k)
            body(i + k);
    for (; i < count; ++i)
        body(i);
}

} // namespace gatecrash::RawTextureJobs

#pragma once

#include <cstddef>
#include <new>

namespace gatecrash::RawTextureJobs {

// The jobs' short-lived allocation: a block a finished job frees is kept, and the next request for a block
// of the same size takes it, so filters run over one texture size after another allocate (and fault in)
// their scratch copies once. A few blocks are kept at most; the oldest goes first. Safe from any thread.
class ShortLivedBlocks {
public:
    static void* Take(std::size_t bytes);
    static void Give(void* block, std::size_t bytes) noexcept;
};

template <class T> struct ShortLived {
    using value_type = T;

    ShortLived() = default;
    template <class U> ShortLived(const ShortLived<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(ShortLivedBlocks::Take(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { ShortLivedBlocks::Give(block, n * sizeof(T)); }

    template <class U> bool operator==(const ShortLived<U>&) const noexcept { return true; }
};

} // namespace gatecrash::RawTextureJobs

/*
 * Keeps up to four freed blocks in a mutex-guarded list shared by the process, so that Take can
 * hand one back in place of a new allocation. Give appends a block and evicts the oldest when the
 * list is full. Allocating and freeing happen outside the lock, which keeps it short.
 */
#include "texture/ShortLived.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace gatecrash::RawTextureJobs {
namespace {

constexpr std::size_t KEPT = 4;

struct Block {
    void* memory;
    std::size_t bytes;
};

struct Kept {
    std::mutex mutex;
    std::vector<Block> blocks; // oldest first; never grows past its first reservation

    Kept() { blocks.reserve(KEPT); }
    ~Kept() {
        for (const Block& block : blocks)
            ::operator delete(block.memory);
    }
};

Kept& KeptBlocks() {
    static Kept kept;
    return kept;
}

} // namespace

void* ShortLivedBlocks::Take(std::size_t bytes) {
    Kept& kept = KeptBlocks();
    {
        const std::lock_guard lock(kept.mutex);
        const auto found = std::find_if(kept.blocks.rbegin(), kept.blocks.rend(),
                                        [bytes](const Block& block) { return block.bytes == bytes; });
        if (found != kept.blocks.rend()) {
            void* memory = found->memory;
            // A reverse iterator's base() points one past its element, hence the step before
            // erasing.
            kept.blocks.erase(std::next(found).base());
            return memory;
        }
    }
    return ::operator new(bytes);
}

void ShortLivedBlocks::Give(void* block, std::size_t bytes) noexcept {
    Kept& kept = KeptBlocks();
    void* dropped = nullptr;
    {
        const std::lock_guard lock(kept.mutex);
        if (kept.blocks.size() == KEPT) {
            dropped = kept.blocks.front().memory;
            kept.blocks.erase(kept.blocks.begin());
        }
        // Evicting first keeps the size within the reserved four, so this append never reallocates
        // inside a noexcept function.
        kept.blocks.push_back({block, bytes});
    }
    ::operator delete(dropped);
}

} // namespace gatecrash::RawTextureJobs

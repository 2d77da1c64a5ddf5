#pragma once

#include <cstdint>

namespace gatecrash {

// One node of a tree as the closest search reads it, in 16 bytes, and what the search gives.
struct KdSearchEntry {
    static constexpr int NONE = -1;

    // On the ground plane the height is kept as zero, so the distance over X, Y and Z is the one over X and
    // Z.
    float position[3];
    // Index of the first child (of a leaf, its own) above the four low bits, which makes it the child's byte
    // offset among the entries (held in an int, so below 2^27 entries); then whether there is a right child,
    // a left child, and the split axis.
    std::uint32_t links;

    static std::uint32_t Links(std::uint32_t first, int axis, bool hasLeft, bool hasRight) {
        return first << 4 | (hasRight ? 8u : 0u) | (hasLeft ? 4u : 0u) | static_cast<std::uint32_t>(axis);
    }
};
static_assert(sizeof(KdSearchEntry) == 16);

// Entry indices of the closest node and of the closest accepted one, and how many nodes were visited.
struct KdSearchResult {
    int best = KdSearchEntry::NONE;
    int bestMatch = KdSearchEntry::NONE;
    int visits = 0;
};

} // namespace gatecrash

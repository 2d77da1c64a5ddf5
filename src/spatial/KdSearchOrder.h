#pragma once

#include "platform/math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gatecrash {

// A tree's nodes copied in breadth-first order into 16-byte entries, for searching: the top levels, which
// every search reads, share a few cache lines, and a node's children sit side by side. It describes the tree
// as it was when built; the owner builds it again after any change.
class KdSearchOrder {
public:
    static constexpr int NONE = -1;

    struct Entry {
        platform::Vector3 position;
        // Index of the first child, then whether there is a left child, a right child, and the split axis.
        std::uint32_t links;

        int Axis() const { return static_cast<int>(links & 3u); }
        bool HasLeft() const { return (links & 4u) != 0; }
        bool HasRight() const { return (links & 8u) != 0; }
        int Left() const { return HasLeft() ? static_cast<int>(links >> 4) : NONE; }
        int Right() const { return HasRight() ? static_cast<int>(links >> 4) + (HasLeft() ? 1 : 0) : NONE; }
    };
    static_assert(sizeof(Entry) == 16);

    // `node(i)` gives node i's position, split axis and left and right children (NONE where missing).
    template <class NodeOf> void Build(int root, std::size_t count, NodeOf&& node) {
        entries.clear();
        nodes.clear();
        entries.reserve(count);
        nodes.reserve(count);
        if (root == NONE) return;
        nodes.push_back(root);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const auto [position, axis, left, right] = node(nodes[i]);
            const auto first = static_cast<std::uint32_t>(nodes.size());
            if (left != NONE) nodes.push_back(left);
            if (right != NONE) nodes.push_back(right);
            entries.push_back({position, first << 4 | (right != NONE ? 8u : 0u) | (left != NONE ? 4u : 0u) |
                                             static_cast<std::uint32_t>(axis)});
        }
    }

    const Entry* Entries() const { return entries.data(); }
    // The tree's own index of the node at entry i.
    int NodeAt(int entry) const { return nodes[static_cast<std::size_t>(entry)]; }

private:
    std::vector<Entry> entries;
    std::vector<int> nodes;
};

} // namespace gatecrash

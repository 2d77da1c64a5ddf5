#pragma once

#include "platform/math/Vector3.h"
#include "spatial/KdSearch.h"
#include "spatial/KdSearchEntry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gatecrash {

// A tree's nodes copied in breadth-first order into 16-byte entries, for the closest search. The top levels,
// which every search reads, share a few cache lines, and a node's children sit side by side, so the nodes a
// search visits lie in short runs. It describes the tree as it was when built; the owner builds it again
// after any change.
class KdSearchIndex {
public:
    static constexpr int NONE = KdSearchEntry::NONE;
    static constexpr std::size_t QUEUE_SLACK = KD_QUEUE_SLACK;

    // `node(i)` gives node i's position, split axis, left and right children (NONE where missing) and level.
    template <class NodeOf> void Build(int root, std::size_t count, bool just2D, NodeOf&& node) {
        flat = just2D;
        entries.clear();
        origins.clear();
        entries.reserve(count);
        origins.reserve(count);
        if (root == NONE) return;
        origins.push_back({root, 0});
        for (std::size_t i = 0; i < origins.size(); ++i) {
            const auto [position, axis, left, right, level] = node(origins[i].node);
            origins[i].level = level;
            const auto first = static_cast<std::uint32_t>(left == NONE && right == NONE ? i : origins.size());
            if (left != NONE) origins.push_back({left, 0});
            if (right != NONE) origins.push_back({right, 0});
            entries.push_back({{position.x, flat ? 0.0f : position.y, position.z},
                               KdSearchEntry::Links(first, axis, left != NONE, right != NONE)});
        }
    }

    std::size_t Size() const { return entries.size(); }
    // The tree's own index of the node at entry i, and its level, side by side for the found node.
    struct Origin {
        int node;
        int level;
    };
    const Origin& OriginOf(int entry) const { return origins[static_cast<std::size_t>(entry)]; }
    int NodeAt(int entry) const { return OriginOf(entry).node; }

    // Over `open`, which must hold Size() + QUEUE_SLACK slots; see KdSearch.
    template <class Visit, class Accept>
    KdSearchResult Search(const platform::Vector3& position, int* open, Visit visit, Accept accept) const {
        return KdSearch<Visit, Accept>::Run(entries.data(), position, flat, open, visit, accept);
    }

private:
    std::vector<KdSearchEntry> entries;
    std::vector<Origin> origins;
    bool flat = false;
};

} // namespace gatecrash

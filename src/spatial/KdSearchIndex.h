#pragma once

#include "platform/math/Vector3.h"
#include "spatial/KdSearch.h"
#include "spatial/KdSearchEntry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gatecrash {

// A tree's nodes copied into 16-byte entries, for the closest search. A node's children sit side by side,
// and the pairs are laid out depth first: the root, its children, then all of the left child's subtree before
// the right child's. A search keeps to the region round its query, so deep down the nodes it visits share
// subtrees and lie close together. It describes the tree as it was when built; the owner builds it again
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
        Place(root);
        pending.assign(1, 0);
        while (!pending.empty()) {
            const int entry = pending.back();
            pending.pop_back();
            const auto [position, axis, left, right, level] =
                node(origins[static_cast<std::size_t>(entry)].node);
            origins[static_cast<std::size_t>(entry)].level = level;
            const int first = left == NONE && right == NONE ? entry : static_cast<int>(origins.size());
            if (left != NONE) Place(left);
            if (right != NONE) Place(right);
            entries[static_cast<std::size_t>(entry)] = {
                {position.x, flat ? 0.0f : position.y, position.z},
                KdSearchEntry::Links(static_cast<std::uint32_t>(first), axis, left != NONE, right != NONE)};
            if (right != NONE) pending.push_back(left != NONE ? first + 1 : first);
            if (left != NONE) pending.push_back(first);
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
    // A new entry for the node, filled in when it is taken from the pending ones.
    void Place(int node) {
        origins.push_back({node, 0});
        entries.emplace_back();
    }

    std::vector<KdSearchEntry> entries;
    std::vector<Origin> origins;
    // Entries whose children are still to be placed, the next on top.
    std::vector<int> pending;
    bool flat = false;
};

} // namespace gatecrash

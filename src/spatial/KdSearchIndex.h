#pragma once

#include "platform/math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

namespace gatecrash {

// A tree's nodes copied in breadth-first order into 16-byte entries, and the closest search over them. The
// top levels, which every search reads, share a few cache lines, and a node's children sit side by side, so
// the nodes a search visits lie in short runs. It describes the tree as it was when built; the owner builds
// it again after any change.
class KdSearchIndex {
public:
    static constexpr int NONE = -1;
    // How far the queue may be read past its end; the queue needs this much room after its last node.
    static constexpr std::size_t QUEUE_SLACK = 16;

    struct Entry {
        // On the ground plane the height is kept as zero, so the distance over X, Y and Z is the one over X
        // and Z.
        float position[3];
        // Index of the first child (of a leaf, its own), then whether there is a right child, a left child,
        // and the split axis.
        std::uint32_t links;
    };
    static_assert(sizeof(Entry) == 16);

    // Entry indices of the closest node and of the closest accepted one, and how many nodes were visited.
    struct Found {
        int best = NONE;
        int bestMatch = NONE;
        int visits = 0;
    };

    // `node(i)` gives node i's position, split axis and left and right children (NONE where missing).
    template <class NodeOf> void Build(int root, std::size_t count, bool just2D, NodeOf&& node) {
        flat = just2D;
        entries.clear();
        nodes.clear();
        entries.reserve(count);
        nodes.reserve(count);
        if (root == NONE) return;
        nodes.push_back(root);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const auto [position, axis, left, right] = node(nodes[i]);
            const auto first = static_cast<std::uint32_t>(left == NONE && right == NONE ? i : nodes.size());
            if (left != NONE) nodes.push_back(left);
            if (right != NONE) nodes.push_back(right);
            entries.push_back({{position.x, flat ? 0.0f : position.y, position.z},
                               first << 4 | (right != NONE ? 8u : 0u) | (left != NONE ? 4u : 0u) |
                                   static_cast<std::uint32_t>(axis)});
        }
    }

    std::size_t Size() const { return entries.size(); }
    // The tree's own index of the node at entry i.
    int NodeAt(int entry) const { return nodes[static_cast<std::size_t>(entry)]; }

    // Breadth-first in discovery order from the root, over `open`, which must hold Size() + QUEUE_SLACK
    // slots; it needs no clearing, since reading stops where writing did. `visit(entry)` is called in visit
    // order and `accept(entry)` is the predicate; either may be nullptr for none, which costs nothing.
    template <class Visit, class Accept>
    Found Search(const platform::Vector3& position, int* open, Visit&& visit, Accept&& accept) const {
        constexpr bool VISITS = !std::is_null_pointer_v<std::remove_cvref_t<Visit>>;
        constexpr bool MATCHES = !std::is_null_pointer_v<std::remove_cvref_t<Accept>>;
        const float query[3] = {position.x, flat ? 0.0f : position.y, position.z};
        const Entry* all = entries.data();
        Found found;
        float bestDistance = std::numeric_limits<float>::max();
        float bestMatchDistance = std::numeric_limits<float>::max();
        open[0] = 0;
        std::size_t read = 0;
        std::size_t write = 1;
        for (; read < write; ++read) {
            // The queue already names the nodes to come; asking for them early hides memory latency.
            Prefetch(all, open[read + QUEUE_SLACK]);
            const int index = open[read];
            const Entry& entry = all[index];
            const std::uint32_t links = entry.links;
            const std::uint32_t first = links >> 4;
            // The children are read many steps later, when the queue reaches them.
            Prefetch(all, static_cast<int>(first));
            if constexpr (VISITS) visit(index);
            const float dx = query[0] - entry.position[0];
            const float dy = query[1] - entry.position[1];
            const float dz = query[2] - entry.position[2];
            const float distance = dx * dx + dy * dy + dz * dz;
            found.best = distance < bestDistance ? index : found.best;
            bestDistance = distance < bestDistance ? distance : bestDistance;
            if constexpr (MATCHES) {
                if (distance < bestMatchDistance && accept(index)) {
                    found.bestMatch = index;
                    bestMatchDistance = distance;
                }
            }
            // The near child is the left one below the split. Both candidates are written and kept only
            // where they count, which spares the branches a search cannot predict.
            const std::uint32_t axis = links & 3u;
            const float split = entry.position[axis];
            const float value = query[axis];
            const std::uint32_t goLeft = value < split ? 1u : 0u;
            const std::uint32_t hasLeft = links >> 2 & 1u;
            open[write] = static_cast<int>(first + (hasLeft & (goLeft ^ 1u)));
            write += links >> (3u - goLeft) & 1u;
            open[write] = static_cast<int>(first + (hasLeft & goLeft));
            write +=
                links >> (2u + goLeft) & 1u & ((split - value) * (split - value) < bestDistance ? 1u : 0u);
        }
        found.visits = static_cast<int>(read);
        return found;
    }

private:
    // A slot past the queue's end may hold a stale index, even one past the entries: the address is only a
    // hint, so it is formed as an integer.
    static void Prefetch(const Entry* all, int index) {
        __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(all) +
                                                         static_cast<std::uintptr_t>(index) * sizeof(Entry)));
    }

    std::vector<Entry> entries;
    std::vector<int> nodes;
    bool flat = false;
};

} // namespace gatecrash

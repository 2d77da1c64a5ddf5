/*
 * Forward iteration over a node vector by index: each increment follows a node's link until NONE,
 * the position a default-constructed iterator already holds, so that one serves as the end.
 */
#pragma once

#include "spatial/KdTreeNode.h"

#include <cstddef>
#include <iterator>
#include <vector>

namespace gatecrash {

// Walks a KdTree's items in insertion order, along the chain of nodes through `next`.
template <class T> class KdTreeIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using pointer = T* const*;
    using reference = T* const&;

    KdTreeIterator() = default;
    KdTreeIterator(const std::vector<KdTreeNode<T>>* nodes, int node) : nodes(nodes), node(node) {}
    reference operator*() const { return At(node).component; }
    KdTreeIterator& operator++() {
        node = At(node).next;
        return *this;
    }
    KdTreeIterator operator++(int) {
        KdTreeIterator before = *this;
        ++*this;
        return before;
    }
    // Only the index is compared, so comparing iterators of different vectors means nothing.
    bool operator==(const KdTreeIterator& other) const { return node == other.node; }

private:
    // NONE must not get here: cast to size_t, -1 indexes far outside the vector.
    const KdTreeNode<T>& At(int index) const { return (*nodes)[static_cast<std::size_t>(index)]; }
    const std::vector<KdTreeNode<T>>* nodes = nullptr;
    int node = KdTreeNode<T>::NONE;
};

} // namespace gatecrash

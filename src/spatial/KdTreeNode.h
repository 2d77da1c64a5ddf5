#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace gatecrash {

// One node of a KdTree: an item, its place in the tree and in the insertion-order chain. Links are indices
// into the tree's node array; NONE is no node.
template <class T> class KdTreeNode {
public:
    static constexpr int NONE = -1;

    // The item's position as read when the node was last placed, and the split axis of its level.
    platform::Vector3 position;
    int axis = 0;
    int left = NONE;
    int right = NONE;
    T* component = nullptr;
    int level = 0;
    int parent = NONE;
    int next = NONE;
    // Guards the item: a destroyed item throws instead of being handed out.
    platform::Ref<T> handle;
};

// Plain snapshot of one node; links are given as the linked nodes' items.
template <class T> struct KdTreeNodeSnapshot {
    T* component = nullptr;
    int level = 0;
    T* left = nullptr;
    T* right = nullptr;
    T* parent = nullptr;
    T* next = nullptr;
    T* _oldRef = nullptr;
};

} // namespace gatecrash

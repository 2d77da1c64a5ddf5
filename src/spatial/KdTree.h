#pragma once

#include "platform/core/Component.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "spatial/KdBulkPlacement.h"
#include "spatial/KdSearchIndex.h"
#include "spatial/KdTreeIterator.h"
#include "spatial/KdTreeNode.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace gatecrash {

// Closest-item index over components, keyed by their objects' world positions. It also keeps its items as a
// list in insertion order: the chain of nodes through `next` starts at the root.
//
// Nodes live side by side in one array and link by index. Each keeps its item's position as read when the
// node was last placed (added, re-inserted or rebuilt); a search reads a packed copy of the tree made from
// them, rebuilt on the first search after a change, so the tree answers as of its last placement until
// `UpdatePositions` reads the positions again. A search allocates nothing once its queue has grown to the
// tree's size; a destroyed item it would hand out throws.
template <class T> class KdTree {
public:
    using Match = std::function<bool(T*)>;

    static constexpr int NONE = KdTreeNode<T>::NONE;
    using KdNode = KdTreeNode<T>;
    using _KdNode = KdTreeNodeSnapshot<T>;
    using Iterator = KdTreeIterator<T>;

    explicit KdTree(bool just2D = false) : _just2D(just2D) {}
    template <std::ranges::range Collection> explicit KdTree(const Collection& collection) : _just2D(false) {
        AddAll(collection);
    }

    KdTree(const KdTree&) = delete;
    KdTree& operator=(const KdTree&) = delete;
    KdTree(KdTree&&) noexcept = default;
    KdTree& operator=(KdTree&&) noexcept = default;

    int Count() const { return _count; }
    bool IsReadOnly() const { return false; }
    float AverageSearchLength() const { return averageSearchLength; }
    float AverageSearchDeep() const { return averageSearchDeep; }

    void Add(T* item) {
        if (item == nullptr) throw std::invalid_argument("KdTree cannot hold a null item");
        ++_count;
        const int node = NewNode(item);
        Link(node);
        Place(node, _root);
    }

    // Untyped add: an object that is not a T is not added.
    int Add(platform::EngineObject* value) {
        T* item = dynamic_cast<T*>(value);
        if (item == nullptr) return -1;
        Add(item);
        return _count - 1;
    }

    // Into an empty tree the items are placed all at once, where they would go one by one.
    template <class Collection> void AddAll(const Collection& items) {
        if (_count > 0 || std::ranges::find(items, nullptr) != std::ranges::end(items)) {
            for (T* item : items)
                Add(item);
            return;
        }
        std::vector<int> list;
        if constexpr (std::ranges::sized_range<Collection>) {
            list.reserve(std::ranges::size(items));
            nodes.reserve(nodes.size() + std::ranges::size(items));
        }
        for (T* item : items) {
            ++_count;
            list.push_back(NewNode(item));
            Link(list.back());
        }
        PlaceAll(list);
    }

    bool Remove(T* item) {
        const int node = Unlink(item);
        if (node == NONE) {
            platform::Log::Info("Given node is notpresent in Linked List");
            return false;
        }
        --_count;
        if (const int parent = At(node).parent; parent != NONE) {
            KdNode& above = At(parent);
            (above.left == node ? above.left : above.right) = NONE;
            searchIndexStale = true;
            ReinsertSubtree(At(node).left, parent);
            ReinsertSubtree(At(node).right, parent);
        } else {
            UpdatePositions();
        }
        Release(node);
        return true;
    }
    bool Remove(platform::EngineObject* value) { return Remove(dynamic_cast<T*>(value)); }

    void RemoveAt(int index) {
        std::vector<int> list = ChainNodes();
        if (index < 0 || index >= static_cast<int>(list.size()))
            throw std::out_of_range("KdTree index " + std::to_string(index) + " is out of range");
        const int removed = list[static_cast<std::size_t>(index)];
        list.erase(list.begin() + index);
        Rebuild(list);
        Release(removed);
    }

    void RemoveAll(const Match& match) {
        std::vector<int> list = ChainNodes();
        std::vector<int> removed;
        std::erase_if(list, [&](int node) {
            if (!match(At(node).component)) return false;
            removed.push_back(node);
            return true;
        });
        Rebuild(list);
        for (const int node : removed)
            Release(node);
    }

    void Clear() {
        Reset();
        nodes.clear();
        freeNodes.clear();
    }

    T* FindClosest(const platform::Vector3& position, const Match& match = nullptr) {
        const int found = Search(position, match, nullptr);
        return found == NONE ? nullptr : Live(found);
    }

    std::vector<T*> FindClose(const platform::Vector3& position, const Match& match = nullptr) {
        std::vector<T*> visited;
        Search(position, match, &visited);
        return visited;
    }

    void UpdatePositions() { Rebuild(ChainNodes()); }

    void UpdatePositions(float rate) {
        const auto now = static_cast<float>(platform::Time::TimeSinceLevelLoad());
        if (now - _LastUpdate < 1.0f / rate) return;
        _LastUpdate = now;
        UpdatePositions();
    }

    T* operator[](int key) const {
        if (key < 0 || key >= _count)
            throw std::out_of_range("KdTree index " + std::to_string(key) + " is out of range");
        int node = _root;
        for (int step = 0; step < key; ++step)
            node = At(node).next;
        return At(node).component;
    }

    T* Find(const Match& match) const {
        for (T* item : *this)
            if (match(item)) return item;
        return nullptr;
    }

    KdTree FindAll(const Match& match) const {
        KdTree found(_just2D);
        for (T* item : *this)
            if (match(item)) found.Add(item);
        return found;
    }

    int CountAll(const Match& match) const { return static_cast<int>(std::count_if(begin(), end(), match)); }

    bool Contains(const T* item) const { return std::find(begin(), end(), item) != end(); }
    bool Contains(platform::EngineObject* value) const { return Contains(dynamic_cast<T*>(value)); }

    std::vector<T*> ToList() const { return {begin(), end()}; }

    std::vector<T*> Copy() const {
        std::vector<T*> array(static_cast<std::size_t>(_count));
        CopyTo(array, 0);
        return array;
    }

    void CopyTo(std::span<T*> array, int arrayIndex) const {
        if (_count == 0) return;
        if (array.data() == nullptr) throw std::invalid_argument("array is null");
        const auto length = static_cast<long long>(array.size());
        if (arrayIndex < 0 || arrayIndex >= length ||
            static_cast<long long>(arrayIndex) + _count - 1 >= length)
            throw std::out_of_range("Invalid index: " + std::to_string(arrayIndex));
        std::copy(begin(), end(), array.begin() + arrayIndex);
    }

    Iterator begin() const { return Iterator(&nodes, _root); }
    Iterator end() const { return Iterator(); }
    Iterator GetEnumerator() const { return begin(); }

    std::vector<_KdNode> GetNodes() const {
        std::vector<_KdNode> snapshot;
        for (int node = _root; node != NONE; node = At(node).next) {
            _KdNode entry = Snapshot(At(node));
            entry.parent = nullptr;
            snapshot.push_back(entry);
        }
        return snapshot;
    }

    std::vector<_KdNode> GetTreeNodes() const {
        std::vector<_KdNode> snapshot;
        AppendPreOrder(_root, snapshot);
        return snapshot;
    }

    // Positional list operations the tree cannot honour.
    int IndexOf(T*) const { throw platform::NotImplemented("KdTree::IndexOf"); }
    void Insert(int, T*) { throw platform::NotImplemented("KdTree::Insert"); }
    bool IsFixedSize() const { throw platform::NotImplemented("KdTree::IsFixedSize"); }
    bool IsSynchronized() const { throw platform::NotImplemented("KdTree::IsSynchronized"); }
    const void* SyncRoot() const { throw platform::NotImplemented("KdTree::SyncRoot"); }

protected:
    void SetAverageSearchLength(float value) { averageSearchLength = value; }
    void SetAverageSearchDeep(float value) { averageSearchDeep = value; }

private:
    KdNode& At(int node) { return nodes[static_cast<std::size_t>(node)]; }
    const KdNode& At(int node) const { return nodes[static_cast<std::size_t>(node)]; }

    static float Coordinate(const platform::Vector3& p, int axis) {
        return KdBulkPlacement::Coordinate(p, axis);
    }
    int AxisOf(int level) const {
        if (_just2D) return level % 2 == 0 ? 0 : 2;
        return level % 3;
    }

    // The item of a node about to be handed out; throws when it has been destroyed.
    T* Live(int node) const { return At(node).handle.operator->(); }

    // A free slot (left by a removal) or a new one at the end.
    int NewNode(T* item) {
        int node = static_cast<int>(nodes.size());
        if (freeNodes.empty()) {
            nodes.emplace_back();
        } else {
            node = freeNodes.back();
            freeNodes.pop_back();
        }
        KdNode& created = At(node);
        created.component = item;
        created.handle = item;
        return node;
    }

    void Release(int node) {
        At(node) = KdNode{};
        freeNodes.push_back(node);
    }

    // Whether a position goes below the node's split, into its left subtree.
    static bool GoesLeft(const KdNode& node, const platform::Vector3& position) {
        return Coordinate(position, node.axis) < Coordinate(node.position, node.axis);
    }

    int FindParent(const platform::Vector3& position, int start) const {
        int current = start;
        while (current != NONE) {
            const KdNode& node = At(current);
            const int child = GoesLeft(node, position) ? node.left : node.right;
            if (child == NONE) return current;
            current = child;
        }
        return NONE;
    }

    // Reads the item's position now and hangs the node below `start`, or makes it the root.
    void Place(int node, int start) {
        searchIndexStale = true;
        const platform::Vector3 position = Live(node)->GetTransform().Position();
        At(node).position = position;
        const int parent = FindParent(position, start);
        if (parent == NONE) {
            _root = node;
            At(node).axis = AxisOf(0);
            return;
        }
        KdNode& above = At(parent);
        KdNode& placed = At(node);
        placed.parent = parent;
        placed.level = above.level + 1;
        placed.axis = AxisOf(placed.level);
        (GoesLeft(above, position) ? above.left : above.right) = node;
    }

    void Link(int node) {
        if (_last != NONE) At(_last).next = node;
        _last = node;
    }

    void ClearTreeLinks(int node) {
        KdNode& cleared = At(node);
        cleared.level = 0;
        cleared.left = cleared.right = cleared.parent = NONE;
    }

    // Post-order, so that a subtree's nodes are moved after their children.
    void ReinsertSubtree(int node, int under) {
        if (node == NONE) return;
        ReinsertSubtree(At(node).left, under);
        ReinsertSubtree(At(node).right, under);
        ClearTreeLinks(node);
        Place(node, under);
    }

    int Unlink(const T* item) {
        int previous = NONE;
        for (int node = _root; node != NONE; previous = node, node = At(node).next) {
            if (At(node).component != item) continue;
            if (previous == NONE)
                _root = At(node).next;
            else
                At(previous).next = At(node).next;
            if (_last == node) _last = previous;
            return node;
        }
        return NONE;
    }

    std::vector<int> ChainNodes() const {
        std::vector<int> list;
        list.reserve(static_cast<std::size_t>(_count));
        for (int node = _root; node != NONE; node = At(node).next)
            list.push_back(node);
        return list;
    }

    // Drops the tree and the chain but keeps the node storage, so the nodes can be inserted again.
    void Reset() {
        searchIndexStale = true;
        _root = NONE;
        _last = NONE;
        _count = 0;
    }

    void Rebuild(const std::vector<int>& list) {
        Reset();
        for (const int node : list) {
            ++_count;
            ClearTreeLinks(node);
            At(node).next = NONE;
            Link(node);
        }
        PlaceAll(list);
    }

    // Reads the positions of the listed unplaced nodes now and places them as consecutive inserts would.
    void PlaceAll(const std::vector<int>& list) {
        std::vector<KdBulkPlacement::Item> items;
        items.reserve(list.size());
        for (const int node : list) {
            At(node).position = Live(node)->GetTransform().Position();
            items.push_back({At(node).position, node});
        }
        bulkPlacement.Place(
            std::move(items), [this](int level) { return AxisOf(level); },
            [this](int node, int parent, bool left, int level) {
                KdNode& placed = At(node);
                placed.level = level;
                placed.axis = AxisOf(level);
                placed.parent = parent;
                if (parent == NONE)
                    _root = node;
                else
                    (left ? At(parent).left : At(parent).right) = node;
            });
    }

    const KdSearchIndex& CurrentSearchIndex() {
        if (searchIndexStale) {
            searchIndex.Build(_root, nodes.size(), _just2D, [this](int node) {
                const KdNode& n = At(node);
                return std::tuple{n.position, n.axis, n.left, n.right, n.level};
            });
            searchIndexStale = false;
        }
        return searchIndex;
    }

    // Breadth-first in discovery order, over the packed copy of the tree; each combination of a visited
    // list and a predicate has its own loop, so a search pays only for what it was asked.
    int Search(const platform::Vector3& position, const Match& match, std::vector<T*>* visited) {
        if (_root == NONE) return NONE;
        const KdSearchIndex& index = CurrentSearchIndex();
        if (_open.size() < index.Size() + KdSearchIndex::QUEUE_SLACK)
            _open.assign(index.Size() + KdSearchIndex::QUEUE_SLACK, 0);
        int* open = _open.data();
        const auto visit = [&](int entry) { visited->push_back(Live(index.NodeAt(entry))); };
        const auto accept = [&](int entry) { return match(At(index.NodeAt(entry)).component); };
        const auto [best, bestMatch, visits] = visited != nullptr
                                                   ? (match ? index.Search(position, open, visit, accept)
                                                            : index.Search(position, open, visit, nullptr))
                                                   : (match ? index.Search(position, open, nullptr, accept)
                                                            : index.Search(position, open, nullptr, nullptr));
        SetAverageSearchLength((averageSearchLength * 99.0f + static_cast<float>(visits)) * 0.01f);
        const int result = bestMatch != NONE ? bestMatch : best;
        // Only a query with no finite distance to any item finds nothing.
        if (result == NONE) return NONE;
        const KdSearchIndex::Origin& origin = index.OriginOf(result);
        SetAverageSearchDeep((averageSearchDeep * 99.0f + static_cast<float>(origin.level)) * 0.01f);
        return origin.node;
    }

    T* ItemOf(int node) const { return node == NONE ? nullptr : At(node).component; }

    _KdNode Snapshot(const KdNode& node) const {
        return {node.component,    node.level, ItemOf(node.left), ItemOf(node.right), ItemOf(node.parent),
                ItemOf(node.next), nullptr};
    }

    void AppendPreOrder(int node, std::vector<_KdNode>& snapshot) const {
        if (node == NONE) return;
        snapshot.push_back(Snapshot(At(node)));
        AppendPreOrder(At(node).left, snapshot);
        AppendPreOrder(At(node).right, snapshot);
    }

    int _root = NONE;
    int _last = NONE;
    int _count = 0;
    bool _just2D = false;
    float _LastUpdate = -1.0f;
    std::vector<int> _open;
    float averageSearchLength = 0.0f;
    float averageSearchDeep = 0.0f;
    // Every node, tree and chain linking them by index; slots freed by removals are reused.
    std::vector<KdNode> nodes;
    std::vector<int> freeNodes;
    KdBulkPlacement bulkPlacement;
    KdSearchIndex searchIndex;
    bool searchIndexStale = true;
};

} // namespace gatecrash

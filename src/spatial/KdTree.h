#pragma once

#include "platform/core/Component.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace gatecrash {

// Closest-item index over components, keyed by their objects' world positions. It also keeps its items as a
// list in insertion order: the chain of nodes through `next` starts at the root.
template <class T> class KdTree {
public:
    using Match = std::function<bool(T*)>;

    class KdNode {
    public:
        T* component = nullptr;
        int level = 0;
        KdNode* left = nullptr;
        KdNode* right = nullptr;
        KdNode* parent = nullptr;
        KdNode* next = nullptr;
        // Guards position reads: a destroyed item throws instead of being read after free.
        platform::Ref<T> handle;
    };

    // Plain snapshot of one node; links are given as the linked nodes' items.
    struct _KdNode {
        T* component = nullptr;
        int level = 0;
        T* left = nullptr;
        T* right = nullptr;
        T* parent = nullptr;
        T* next = nullptr;
        T* _oldRef = nullptr;
    };

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T* const&;

        Iterator() = default;
        explicit Iterator(const KdNode* node) : node(node) {}
        reference operator*() const { return node->component; }
        Iterator& operator++() {
            node = node->next;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            node = node->next;
            return before;
        }
        bool operator==(const Iterator& other) const { return node == other.node; }

    private:
        const KdNode* node = nullptr;
    };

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
        nodes.push_back(std::make_unique<KdNode>());
        KdNode* node = nodes.back().get();
        node->component = item;
        node->handle = item;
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

    template <class Collection> void AddAll(const Collection& items) {
        for (T* item : items)
            Add(item);
    }

    bool Remove(T* item) {
        KdNode* node = Unlink(item);
        if (node == nullptr) {
            platform::Log::Info("Given node is notpresent in Linked List");
            return false;
        }
        --_count;
        if (KdNode* parent = node->parent) {
            (parent->left == node ? parent->left : parent->right) = nullptr;
            ReinsertSubtree(node->left, parent);
            ReinsertSubtree(node->right, parent);
        } else {
            UpdatePositions();
        }
        Release(node);
        return true;
    }
    bool Remove(platform::EngineObject* value) { return Remove(dynamic_cast<T*>(value)); }

    void RemoveAt(int index) {
        std::vector<KdNode*> list = ChainNodes();
        if (index < 0 || index >= static_cast<int>(list.size()))
            throw std::out_of_range("KdTree index " + std::to_string(index) + " is out of range");
        KdNode* removed = list[index];
        list.erase(list.begin() + index);
        Rebuild(list);
        Release(removed);
    }

    void RemoveAll(const Match& match) {
        std::vector<KdNode*> list = ChainNodes();
        std::vector<KdNode*> removed;
        std::erase_if(list, [&](KdNode* node) {
            if (!match(node->component)) return false;
            removed.push_back(node);
            return true;
        });
        Rebuild(list);
        for (KdNode* node : removed)
            Release(node);
    }

    void Clear() {
        Reset();
        nodes.clear();
    }

    T* FindClosest(const platform::Vector3& position, const Match& match = nullptr) {
        const KdNode* found = Search(position, match, nullptr);
        return found == nullptr ? nullptr : found->component;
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
        const KdNode* node = _root;
        for (int step = 0; step < key; ++step)
            node = node->next;
        return node->component;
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

    Iterator begin() const { return Iterator(_root); }
    Iterator end() const { return Iterator(); }
    Iterator GetEnumerator() const { return begin(); }

    std::vector<_KdNode> GetNodes() const {
        std::vector<_KdNode> snapshot;
        for (const KdNode* node = _root; node != nullptr; node = node->next) {
            _KdNode entry = Snapshot(*node);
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
    float Axis(const platform::Vector3& p, int level) const {
        if (_just2D) return level % 2 == 0 ? p.x : p.z;
        switch (level % 3) {
        case 0:
            return p.x;
        case 1:
            return p.y;
        default:
            return p.z;
        }
    }

    float Distance(const platform::Vector3& a, const platform::Vector3& b) const {
        const float dx = a.x - b.x;
        const float dy = _just2D ? 0.0f : a.y - b.y;
        const float dz = a.z - b.z;
        return dx * dx + dy * dy + dz * dz;
    }

    static platform::Vector3 PositionOf(const KdNode* node) {
        return node->handle->GetTransform().Position();
    }
    float SplitValue(const KdNode* node) const { return Axis(PositionOf(node), node->level); }

    KdNode* FindParent(const platform::Vector3& position, KdNode* start) const {
        KdNode* current = start;
        while (current != nullptr) {
            KdNode* child =
                Axis(position, current->level) < SplitValue(current) ? current->left : current->right;
            if (child == nullptr) return current;
            current = child;
        }
        return nullptr;
    }

    void Place(KdNode* node, KdNode* start) {
        const platform::Vector3 position = PositionOf(node);
        KdNode* parent = FindParent(position, start);
        if (parent == nullptr) {
            _root = node;
            return;
        }
        node->parent = parent;
        node->level = parent->level + 1;
        (Axis(position, parent->level) < SplitValue(parent) ? parent->left : parent->right) = node;
    }

    void Link(KdNode* node) {
        if (_last != nullptr) _last->next = node;
        _last = node;
    }

    static void ClearTreeLinks(KdNode* node) {
        node->level = 0;
        node->left = node->right = node->parent = nullptr;
    }

    // Post-order, so that a subtree's nodes are moved after their children.
    void ReinsertSubtree(KdNode* node, KdNode* under) {
        if (node == nullptr) return;
        ReinsertSubtree(node->left, under);
        ReinsertSubtree(node->right, under);
        ClearTreeLinks(node);
        Place(node, under);
    }

    KdNode* Unlink(const T* item) {
        KdNode* previous = nullptr;
        for (KdNode* node = _root; node != nullptr; previous = node, node = node->next) {
            if (node->component != item) continue;
            if (previous == nullptr)
                _root = node->next;
            else
                previous->next = node->next;
            if (_last == node) _last = previous;
            return node;
        }
        return nullptr;
    }

    std::vector<KdNode*> ChainNodes() const {
        std::vector<KdNode*> list;
        list.reserve(static_cast<std::size_t>(_count));
        for (KdNode* node = _root; node != nullptr; node = node->next)
            list.push_back(node);
        return list;
    }

    // Drops the tree and the chain but keeps the node storage, so the nodes can be inserted again.
    void Reset() {
        _root = nullptr;
        _last = nullptr;
        _count = 0;
    }

    void Rebuild(const std::vector<KdNode*>& list) {
        Reset();
        for (KdNode* node : list) {
            ++_count;
            ClearTreeLinks(node);
            node->next = nullptr;
            Link(node);
            Place(node, _root);
        }
    }

    void Release(const KdNode* node) {
        const auto owned =
            std::find_if(nodes.begin(), nodes.end(), [&](const auto& kept) { return kept.get() == node; });
        std::swap(*owned, nodes.back());
        nodes.pop_back();
    }

    const KdNode* Search(const platform::Vector3& position, const Match& match, std::vector<T*>* visited) {
        if (_root == nullptr) return nullptr;
        if (_open.size() < static_cast<std::size_t>(_count))
            _open.assign(static_cast<std::size_t>(_count), nullptr);
        else
            std::fill(_open.begin(), _open.end(), nullptr);
        _open[0] = _root;
        std::size_t read = 0;
        std::size_t write = 1;
        const KdNode* best = nullptr;
        const KdNode* bestMatch = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        float bestMatchDistance = std::numeric_limits<float>::max();
        for (; read < _open.size() && _open[read] != nullptr; ++read) {
            const KdNode* node = _open[read];
            if (visited != nullptr) visited->push_back(node->component);
            const platform::Vector3 nodePosition = PositionOf(node);
            const float distance = Distance(position, nodePosition);
            if (distance < bestDistance) {
                best = node;
                bestDistance = distance;
            }
            if (match && distance < bestMatchDistance && match(node->component)) {
                bestMatch = node;
                bestMatchDistance = distance;
            }
            const float split = Axis(nodePosition, node->level);
            const float value = Axis(position, node->level);
            KdNode* nearChild = value < split ? node->left : node->right;
            KdNode* farChild = value < split ? node->right : node->left;
            if (nearChild != nullptr) _open[write++] = nearChild;
            if ((split - value) * (split - value) < bestDistance && farChild != nullptr)
                _open[write++] = farChild;
        }
        SetAverageSearchLength((averageSearchLength * 99.0f + static_cast<float>(read)) * 0.01f);
        const KdNode* result = bestMatch != nullptr ? bestMatch : best;
        SetAverageSearchDeep((averageSearchDeep * 99.0f + static_cast<float>(result->level)) * 0.01f);
        return result;
    }

    static T* ItemOf(const KdNode* node) { return node == nullptr ? nullptr : node->component; }

    static _KdNode Snapshot(const KdNode& node) {
        return {node.component,    node.level, ItemOf(node.left), ItemOf(node.right), ItemOf(node.parent),
                ItemOf(node.next), nullptr};
    }

    static void AppendPreOrder(const KdNode* node, std::vector<_KdNode>& snapshot) {
        if (node == nullptr) return;
        snapshot.push_back(Snapshot(*node));
        AppendPreOrder(node->left, snapshot);
        AppendPreOrder(node->right, snapshot);
    }

    KdNode* _root = nullptr;
    KdNode* _last = nullptr;
    int _count = 0;
    bool _just2D = false;
    float _LastUpdate = -1.0f;
    std::vector<KdNode*> _open;
    float averageSearchLength = 0.0f;
    float averageSearchDeep = 0.0f;
    // Owns every node; the tree and the chain only link them.
    std::vector<std::unique_ptr<KdNode>> nodes;
};

} // namespace gatecrash

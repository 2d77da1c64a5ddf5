// The tree against a plain linked implementation of its insertion, removal and breadth-first search, on
// random points with many equal coordinates: shapes, answers with and without a predicate, visit lists and
// the search statistics must all agree.
#include "spatial/KdTree.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace gatecrash {
namespace {

using platform::Vector3;

class Point : public platform::Component {};

// Nodes linked by pointers; positions read from the scene objects when needed.
class ReferenceTree {
public:
    explicit ReferenceTree(bool just2D) : just2D(just2D) {}

    // The chain keeps insertion order, which Rebuild replays, so the item must go to its end
    // before or together with its place in the tree.
    void Add(Point* item) {
        // Ownership stays in this list even after Remove, so the raw pointers in the chain and
        // between nodes hold for the life of the tree.
        nodes.push_back(std::make_unique<Node>(Node{item}));
        Node* node = nodes.back().get();
        chain.push_back(node);
        Insert(node, root);
    }

    // The item must be present, as the search result is used without a check. The subtrees of a
    // removed inner node are placed again below its parent, and the rest of the tree stays as it
    // was.
    void Remove(Point* item) {
        const auto found =
            std::find_if(chain.begin(), chain.end(), [&](Node* node) { return node->item == item; });
        Node* node = *found;
        chain.erase(found);
        // Only the root has no parent. With no node left to hang its subtrees on, the whole chain
        // is replayed and the oldest remaining item becomes the new root.
        if (node->parent == nullptr) {
            Rebuild();
            return;
        }
        Node* parent = node->parent;
        (parent->left == node ? parent->left : parent->right) = nullptr;
        // The left subtree goes first. The order matters, because whichever node comes first takes
        // the freed slot and later ones sort themselves below it.
        Reinsert(node->left, parent);
        Reinsert(node->right, parent);
    }

    // Clearing the root makes the first node of the chain the new root at level 0. Each node drops
    // its old links just before it is inserted, so no stale child can be reached from the new
    // tree.
    void Rebuild() {
        root = nullptr;
        for (Node* node : chain) {
            node->left = node->right = node->parent = nullptr;
            node->level = 0;
            Insert(node, root);
        }
    }

    // The visited items in visit order; the answer and its level go to the out-parameters.
    std::vector<Point*> Search(const Vector3& p, const std::function<bool(Point*)>& match, Point*& answer,
                               int& level) const {
        std::vector<Point*> visited;
        // The tree must not be empty, since the first entry is read without a check.
        std::deque<const Node*> open{root};
        const Node* best = nullptr;
        const Node* bestMatch = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        float bestMatchDistance = std::numeric_limits<float>::max();
        while (!open.empty()) {
            const Node* n = open.front();
            open.pop_front();
            visited.push_back(n->item);
            const Vector3 q = PositionOf(n);
            const float dx = p.x - q.x, dy = just2D ? 0.0f : p.y - q.y, dz = p.z - q.z;
            const float d = dx * dx + dy * dy + dz * dz;
            // The strict comparison keeps the first visited of several equally distant items. On a
            // coarse grid ties are common, so the tie rule decides whether the answers agree.
            if (d < bestDistance) {
                best = n;
                bestDistance = d;
            }
            // The predicate is asked only about items closer than the best match so far.
            if (match && d < bestMatchDistance && match(n->item)) {
                bestMatch = n;
                bestMatchDistance = d;
            }
            const float s = Axis(q, n->level);
            const float v = Axis(p, n->level);
            // An equal coordinate leads to the right, the same rule that Insert uses.
            const Node* nearChild = v < s ? n->left : n->right;
            const Node* farChild = v < s ? n->right : n->left;
            if (nearChild) open.push_back(nearChild);
            // The far side is queued only if the splitting plane is nearer than the best item so
            // far, whether or not that item matches. With a split at 0, a query at 1 and a best
            // squared distance of 1, the gap is also 1 and the far side is skipped.
            if ((s - v) * (s - v) < bestDistance && farChild) open.push_back(farChild);
        }
        // When no visited item matched, the closest item overall is the answer.
        const Node* result = bestMatch ? bestMatch : best;
        answer = result->item;
        level = result->level;
        return visited;
    }

    // (item, level, parent) in pre-order.
    std::vector<std::tuple<Point*, int, Point*>> Shape() const {
        std::vector<std::tuple<Point*, int, Point*>> shape;
        AppendShape(root, shape);
        return shape;
    }

private:
    struct Node {
        Point* item;
        int level = 0;
        Node* left = nullptr;
        Node* right = nullptr;
        Node* parent = nullptr;
    };

    static Vector3 PositionOf(const Node* node) { return node->item->GetTransform().Position(); }

    // Two-dimensional trees alternate between X and Z; the others take X, Y and Z in turn, so
    // level 4 splits on Y because 4 % 3 is 1.
    float Axis(const Vector3& p, int level) const {
        if (just2D) return level % 2 == 0 ? p.x : p.z;
        return level % 3 == 0 ? p.x : level % 3 == 1 ? p.y : p.z;
    }

    // Callers pass a node with no links and level 0, which is already right for a root. Otherwise
    // the walk begins at the given start and uses the levels of the nodes it passes.
    void Insert(Node* node, Node* start) {
        const Vector3 p = PositionOf(node);
        if (start == nullptr) {
            root = node;
            return;
        }
        Node* current = start;
        for (;;) {
            // This is a reference to the parent's own pointer, so assigning to it below hangs the
            // node into the tree.
            Node*& child = Axis(p, current->level) < Axis(PositionOf(current), current->level)
                               ? current->left
                               : current->right;
            if (child == nullptr) {
                child = node;
                node->parent = current;
                node->level = current->level + 1;
                return;
            }
            current = child;
        }
    }

    // Works from the bottom up: left subtree, right subtree, then the node itself. The links can
    // be cleared only after both calls, which still read them.
    void Reinsert(Node* node, Node* under) {
        if (node == nullptr) return;
        Reinsert(node->left, under);
        Reinsert(node->right, under);
        node->left = node->right = node->parent = nullptr;
        node->level = 0;
        Insert(node, under);
    }

    static void AppendShape(const Node* node, std::vector<std::tuple<Point*, int, Point*>>& shape) {
        if (node == nullptr) return;
        shape.emplace_back(node->item, node->level, node->parent ? node->parent->item : nullptr);
        AppendShape(node->left, shape);
        AppendShape(node->right, shape);
    }

    bool just2D;
    Node* root = nullptr;
    std::vector<Node*> chain;
    std::vector<std::unique_ptr<Node>> nodes;
};

class KdTreeReferenceTest : public testing::EngineFixture {
protected:
    // Coordinates on a coarse grid, so that many items share split values.
    Vector3 RandomPosition() {
        // This gives 25 values per axis, from -6 to 6 in steps of 0.5. Halves are exact in a
        // float, so equal coordinates compare as truly equal.
        std::uniform_int_distribution<int> cell(-12, 12);
        return {cell(generator) * 0.5f, cell(generator) * 0.5f, cell(generator) * 0.5f};
    }

    Point* Place() {
        // Names cycle through "0", "1" and "2", which is what lets the predicate on "0" keep a
        // third of the items.
        platform::SceneObject& object = Create(std::to_string(placed++ % 3));
        object.GetTransform().SetPosition(RandomPosition());
        return &object.AddComponent<Point>();
    }

    static std::vector<std::tuple<Point*, int, Point*>> ShapeOf(const KdTree<Point>& tree) {
        std::vector<std::tuple<Point*, int, Point*>> shape;
        for (const auto& node : tree.GetTreeNodes())
            shape.emplace_back(node.component, node.level, node.parent);
        return shape;
    }

    // Every query, with no predicate and with one that keeps a third of the items, gives the same answer,
    // visits and statistics in both trees.
    void ExpectSameSearches(KdTree<Point>& tree, const ReferenceTree& reference) {
        const auto match = [](Point* item) { return item->GetSceneObject().GetName() == "0"; };
        // The averages carry over from earlier searches on the same tree, so the expected values
        // start from its current ones.
        float length = tree.AverageSearchLength();
        float deep = tree.AverageSearchDeep();
        for (int query = 0; query < 40; ++query) {
            // The factor puts most queries off the grid and lets them reach 7.8, beyond the
            // outermost items at 6.
            const Vector3 p = RandomPosition() * 1.3f;
            for (const KdTree<Point>::Match& predicate :
                 {KdTree<Point>::Match{}, KdTree<Point>::Match{match}}) {
                Point* answer = nullptr;
                int level = 0;
                const std::vector<Point*> visited = reference.Search(p, predicate, answer, level);
                ASSERT_EQ(tree.FindClosest(p, predicate), answer);
                // Each search counts for one hundredth of the running average: from 0, a search
                // with 50 visits gives 0.5. The result is compared exactly, so the order of the
                // float operations matters.
                length = (length * 99.0f + static_cast<float>(visited.size())) * 0.01f;
                deep = (deep * 99.0f + static_cast<float>(level)) * 0.01f;
                ASSERT_EQ(tree.FindClose(p, predicate), visited);
                // FindClose counts as a search of its own, so the same numbers enter the averages
                // a second time.
                length = (length * 99.0f + static_cast<float>(visited.size())) * 0.01f;
                deep = (deep * 99.0f + static_cast<float>(level)) * 0.01f;
            }
        }
        EXPECT_EQ(tree.AverageSearchLength(), length);
        EXPECT_EQ(tree.AverageSearchDeep(), deep);
    }

    std::mt19937 generator{5};
    int placed = 0;
};

TEST_F(KdTreeReferenceTest, InsertsRemovesAndSearchesAsThePlainTree) {
    for (const bool just2D : {false, true}) {
        SCOPED_TRACE(just2D ? "2D" : "3D");
        KdTree<Point> tree(just2D);
        ReferenceTree reference(just2D);
        std::vector<Point*> items;
        for (int i = 0; i < 400; ++i) {
            items.push_back(Place());
            tree.Add(items.back());
            reference.Add(items.back());
        }
        ASSERT_EQ(ShapeOf(tree), reference.Shape());
        ExpectSameSearches(tree, reference);

        // Inner nodes, leaves and the root, in a shuffled order.
        std::shuffle(items.begin(), items.end(), generator);
        for (int i = 0; i < 60; ++i) {
            tree.Remove(items[static_cast<std::size_t>(i)]);
            reference.Remove(items[static_cast<std::size_t>(i)]);
        }
        // The first item in the chain is also the root, so this covers the full rebuild even if
        // the shuffled removals missed it.
        Point* first = tree[0];
        tree.Remove(first);
        reference.Remove(first);
        ASSERT_EQ(ShapeOf(tree), reference.Shape());
        ExpectSameSearches(tree, reference);

        // Moved items are placed again by a rebuild.
        for (Point* item : tree.ToList())
            item->GetTransform().SetPosition(RandomPosition());
        tree.UpdatePositions();
        reference.Rebuild();
        ASSERT_EQ(ShapeOf(tree), reference.Shape());
        ExpectSameSearches(tree, reference);
    }
}

} // namespace
} // namespace gatecrash

/*
 * Checks KdTree on small sets whose shape can be worked out by hand, on random points against a
 * linear scan, and through its list-like members. Tests place components on scene objects and give
 * the tree pointers to them; the tree has its own insertion order next to its spatial shape, and
 * both are checked. Moving an object leaves the shape alone until UpdatePositions, so tests that
 * move items call it before they expect correct answers.
 */
#include "spatial/KdTree.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace gatecrash {
namespace {

using platform::Vector3;

class Item : public platform::Component {};
class Other : public platform::Component {};

class KdTreeTest : public testing::EngineFixture {
protected:
    Item* Place(const Vector3& position) {
        platform::SceneObject& object = Create();
        object.GetTransform().SetPosition(position);
        return &object.AddComponent<Item>();
    }

    // A linear scan that serves as the expected answer. It drops the height difference for 2D,
    // keeps the first of equally distant items and gives null for an empty list.
    static Item* BruteForceClosest(const std::vector<Item*>& items, const Vector3& p, bool just2D) {
        Item* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (Item* item : items) {
            const Vector3 d = item->GetTransform().Position() - p;
            const float distance = d.x * d.x + (just2D ? 0.0f : d.y * d.y) + d.z * d.z;
            if (distance < bestDistance) {
                best = item;
                bestDistance = distance;
            }
        }
        return best;
    }

    // Tree shape as (item, level, parent) in pre-order.
    using Shape = std::vector<std::tuple<Item*, int, Item*>>;
    // GetTreeNodes lists a node before its left and then its right subtree, so together with level
    // and parent the list pins down where each item hangs.
    static Shape ShapeOf(const KdTree<Item>& tree) {
        Shape shape;
        for (const auto& node : tree.GetTreeNodes())
            shape.emplace_back(node.component, node.level, node.parent);
        return shape;
    }
};

TEST_F(KdTreeTest, EmptyTreeFindsNothing) {
    KdTree<Item> tree(false);
    EXPECT_EQ(tree.FindClosest({1, 2, 3}), nullptr);
    EXPECT_TRUE(tree.FindClose({1, 2, 3}).empty());
    // Removing an item that was never added reports false and logs an error text, which is matched
    // letter for letter.
    EXPECT_FALSE(tree.Remove(Place({})));
    EXPECT_TRUE(Logs().Contains("Given node is notpresent in Linked List"));
}

TEST_F(KdTreeTest, SingleItemIsClosestEvenWhenPredicateRejectsIt) {
    KdTree<Item> tree(false);
    Item* only = Place({5, 5, 5});
    tree.Add(only);
    EXPECT_EQ(tree.FindClosest({-100, 3, 40}), only);
    // A predicate that rejects everything does not lead to null; the search falls back to the
    // closest item overall.
    EXPECT_EQ(tree.FindClosest({-100, 3, 40}, [](Item*) { return false; }), only);
}

// No distance to a point off the number line is below the largest float, so there is no closest item to
// hand out; the search still walks the tree.
TEST_F(KdTreeTest, QueryWithNoFiniteDistanceFindsNothing) {
    KdTree<Item> tree(false);
    for (int i = 0; i < 40; ++i)
        tree.Add(Place({static_cast<float>(i % 7), static_cast<float>(i % 5), static_cast<float>(i % 3)}));
    const float deep = tree.AverageSearchDeep();
    // Comparisons with NaN are false, and 1e30 squared overflows a float to infinity, so neither
    // query ever beats the starting distance.
    for (const Vector3& p : {Vector3(std::numeric_limits<float>::quiet_NaN(), 0, 0), Vector3(0, 1e30f, 0)}) {
        EXPECT_EQ(tree.FindClosest(p), nullptr);
        EXPECT_EQ(tree.FindClosest(p, [](Item*) { return true; }), nullptr);
        EXPECT_FALSE(tree.FindClose(p).empty());
    }
    // Without an answer there is no level to record, so the depth average stays put, while the
    // visits still raise the length average.
    EXPECT_EQ(tree.AverageSearchDeep(), deep);
    EXPECT_GT(tree.AverageSearchLength(), 0.0f);
}

TEST_F(KdTreeTest, InsertSplitsOnAxesInTurnAndSendsEqualCoordinatesRight) {
    KdTree<Item> tree(false);
    Item* a = Place({0, 0, 0});
    Item* b = Place({0, 5, 5});  // equal X: right of a, splits on Y
    Item* c = Place({0, -1, 0}); // right of a, below b on Y: left of b, splits on Z
    Item* d = Place({-1, 9, 9}); // left of a
    tree.AddAll(std::vector<Item*>{a, b, c, d});

    // In pre-order d comes before b, because the left side of a is listed first although d was
    // added last.
    EXPECT_EQ(ShapeOf(tree), (Shape{{a, 0, nullptr}, {d, 1, a}, {b, 1, a}, {c, 2, b}}));
    const auto tree2 = tree.GetTreeNodes();
    EXPECT_EQ(tree2[0].left, d);
    EXPECT_EQ(tree2[0].right, b);
    EXPECT_EQ(tree2[2].left, c);

    // GetNodes follows insertion order instead, with next pointing to the item added after. In
    // this view c has no parent, though it hangs below b in the tree, but its level is still
    // given.
    const auto chain = tree.GetNodes();
    ASSERT_EQ(chain.size(), 4u);
    EXPECT_EQ(chain[0].component, a);
    EXPECT_EQ(chain[0].next, b);
    EXPECT_EQ(chain[2].next, d);
    EXPECT_EQ(chain[3].next, nullptr);
    EXPECT_EQ(chain[2].parent, nullptr);
    EXPECT_EQ(chain[2].level, 2);
}

TEST_F(KdTreeTest, TwoDimensionalTreeSplitsOnXThenZAndIgnoresHeight) {
    KdTree<Item> flat(true);
    KdTree<Item> full(false);
    Item* high = Place({0, 100, 0});
    Item* near = Place({3, 0, 3});
    Item* behind = Place({5, 0, -1});
    for (KdTree<Item>* tree : {&flat, &full})
        tree->AddAll(std::vector<Item*>{high, near, behind});

    // Without height, the item at Y 100 lies right on the query. In 3D its squared distance is
    // 10000, against 18 for the one at (3, 0, 3).
    EXPECT_EQ(flat.FindClosest({0, 0, 0}), high);
    EXPECT_EQ(full.FindClosest({0, 0, 0}), near);
    // Level 1 splits on Z in 2D: behind's Z is below near's.
    EXPECT_EQ(ShapeOf(flat), (Shape{{high, 0, nullptr}, {near, 1, high}, {behind, 2, near}}));
    EXPECT_EQ(flat.GetTreeNodes()[1].left, behind);
}

TEST_F(KdTreeTest, FindClosestMatchesBruteForce) {
    std::mt19937 generator(3);
    std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
    const auto random = [&] {
        return Vector3(coordinate(generator), coordinate(generator), coordinate(generator));
    };
    std::vector<Item*> items;
    for (int i = 0; i < 300; ++i)
        items.push_back(Place(random()));
    for (bool just2D : {false, true}) {
        KdTree<Item> tree(just2D);
        tree.AddAll(items);
        for (int query = 0; query < 100; ++query) {
            const Vector3 p = random();
            // Without a predicate the pruning must never lose the true closest item, so the answer
            // has to equal the full scan.
            ASSERT_EQ(tree.FindClosest(p), BruteForceClosest(items, p, just2D)) << "2D " << just2D;
        }
        EXPECT_GT(tree.AverageSearchLength(), 0.0f);
        // Fewer visits than items shows that whole branches are skipped.
        EXPECT_LT(tree.FindClose(random()).size(), items.size());
    }
}

TEST_F(KdTreeTest, PredicatePicksClosestMatchAmongVisitedElseClosestOverall) {
    Item* origin = Place({0, 0, 0});
    Item* right = Place({10, 0, 0});
    Item* left = Place({-10, 0, 0});
    KdTree<Item> tree(std::vector<Item*>{origin, right, left});

    // The origin is closer, at squared distance 1 against 81, but it does not match, so the
    // visited match wins.
    EXPECT_EQ(tree.FindClosest({1, 0, 0}, [&](Item* item) { return item == right; }), right);
    // The far side (left) is pruned by the closest distance over all items, so no visited item matches.
    EXPECT_EQ(tree.FindClosest({1, 0, 0}, [&](Item* item) { return item == left; }), origin);
    // The plane at X 0 is exactly as far from the query as the origin item, squared distance 1 for
    // both, and the strict test leaves the left side out.
    EXPECT_EQ(tree.FindClose({1, 0, 0}), (std::vector<Item*>{origin, right}));
}

TEST_F(KdTreeTest, MovedItemsAreFoundOnlyAfterUpdatePositions) {
    Item* origin = Place({0, 0, 0});
    Item* mover = Place({10, 0, 0});
    KdTree<Item> tree(std::vector<Item*>{origin, mover});
    mover->GetTransform().SetPosition({-1, 0, 0});

    // The mover now lies at X -1 but still hangs on the right of the origin. From X -2 the left
    // side is empty, and the plane's squared distance of 4 does not beat the origin's 4, so the
    // right side is never visited.
    EXPECT_EQ(tree.FindClosest({-2, 0, 0}), origin);
    tree.UpdatePositions();
    EXPECT_EQ(tree.FindClosest({-2, 0, 0}), mover);
    EXPECT_EQ(tree.ToList(), (std::vector<Item*>{origin, mover}));
}

TEST_F(KdTreeTest, RateLimitedUpdateRebuildsAtMostRateTimesPerSecond) {
    Item* origin = Place({0, 0, 0});
    Item* mover = Place({1, 0, 0});
    KdTree<Item> tree(std::vector<Item*>{origin, mover});
    const auto onRight = [&] { return tree.GetTreeNodes()[0].right == mover; };

    int rebuilds = 0;
    for (int frame = 0; frame < 115; ++frame) {
        const bool wasRight = onRight();
        // The mover is put on the side opposite to where the tree has it, so a rebuild always
        // flips its branch and can be counted.
        mover->GetTransform().SetPosition({wasRight ? -1.0f : 1.0f, 0, 0});
        tree.UpdatePositions(2.0f);
        if (onRight() != wasRight) ++rebuilds;
        // The first call rebuilds at once; the limit applies only to those that follow.
        if (frame == 0) {
            EXPECT_EQ(rebuilds, 1);
        }
        Step();
    }
    EXPECT_EQ(rebuilds, 4);
}

TEST_F(KdTreeTest, RemovingRootRebuildsFromChainWithNextItemAsRoot) {
    Item* a = Place({0, 0, 0});
    Item* b = Place({-5, 0, 0});
    Item* c = Place({5, 0, 0});
    KdTree<Item> tree(std::vector<Item*>{a, b, c});

    EXPECT_TRUE(tree.Remove(a));
    EXPECT_EQ(tree.Count(), 2);
    // The next item in the chain, b, becomes the root, and c goes to its right because 5 is not
    // below -5.
    EXPECT_EQ(ShapeOf(tree), (Shape{{b, 0, nullptr}, {c, 1, b}}));
    EXPECT_FALSE(tree.Contains(a));
}

TEST_F(KdTreeTest, RemovingInnerNodeReinsertsOnlyItsSubtreesUnderItsParent) {
    Item* a = Place({0, 0, 0});
    Item* e = Place({-5, 0, 0});
    Item* b = Place({5, 0, 0});
    Item* c = Place({5, -1, 0});
    Item* d = Place({5, 1, 0});
    KdTree<Item> tree(std::vector<Item*>{a, e, b, c, d});
    ASSERT_EQ(ShapeOf(tree), (Shape{{a, 0, nullptr}, {e, 1, a}, {b, 1, a}, {c, 2, b}, {d, 2, b}}));

    EXPECT_TRUE(tree.Remove(b));
    // Below a, c is placed first and lands at level 1, which splits on Y. Then d, with Y 1 against
    // -1, goes to its right at level 2. The other branch, e, is untouched.
    EXPECT_EQ(ShapeOf(tree), (Shape{{a, 0, nullptr}, {e, 1, a}, {c, 1, a}, {d, 2, c}}));
    EXPECT_EQ(tree.ToList(), (std::vector<Item*>{a, e, c, d}));
    EXPECT_TRUE(tree.Remove(d));
    EXPECT_EQ(tree.ToList(), (std::vector<Item*>{a, e, c}));
    tree.Add(b);
    // An item that is added again goes to the end of the order, not back to its old index.
    EXPECT_EQ(tree[3], b);

    EXPECT_FALSE(tree.Remove(Place({})));
    // A count of one shows that the successful removals above logged nothing of the kind.
    EXPECT_EQ(Logs().Count("Given node is notpresent in Linked List"), 1);
}

TEST_F(KdTreeTest, DestroyedItemThrowsWhenItsPositionIsNeeded) {
    Item* kept = Place({0, 0, 0});
    Item* doomed = Place({5, 0, 0});
    KdTree<Item> tree(std::vector<Item*>{kept, doomed});
    Scene().DestroyImmediate(doomed->GetSceneObject());

    // Positions are read from the objects during the search, and this query leads to the branch
    // with the destroyed one.
    EXPECT_THROW(tree.FindClosest({5, 0, 0}), std::logic_error);
    // Removal still works: the item is a leaf, so there are no subtrees to place again.
    EXPECT_TRUE(tree.Remove(doomed));
    EXPECT_EQ(tree.FindClosest({5, 0, 0}), kept);
}

TEST_F(KdTreeTest, RemoveAtAndRemoveAllKeepInsertionOrder) {
    std::vector<Item*> items;
    for (int i = 0; i < 6; ++i)
        items.push_back(Place({static_cast<float>(i % 3), static_cast<float>(i), 0}));
    KdTree<Item> tree(items);

    tree.RemoveAt(0);
    EXPECT_EQ(tree.ToList(), (std::vector<Item*>(items.begin() + 1, items.end())));
    // Five items are left, so 5 is the first index past the end.
    EXPECT_THROW(tree.RemoveAt(5), std::out_of_range);
    EXPECT_THROW(tree.RemoveAt(-1), std::out_of_range);

    tree.RemoveAll([&](Item* item) { return item == items[2] || item == items[4]; });
    EXPECT_EQ(tree.ToList(), (std::vector<Item*>{items[1], items[3], items[5]}));
    EXPECT_EQ(tree.FindClosest({0, 3, 0}), items[3]);
    // The oldest remaining item is the root, whichever items were removed after it.
    EXPECT_EQ(tree.GetTreeNodes().front().component, items[1]);
}

TEST_F(KdTreeTest, ListQueries) {
    Item* a = Place({0, 0, 0});
    Item* b = Place({1, 0, 0});
    Item* c = Place({2, -50, 0});
    KdTree<Item> tree(true);
    tree.AddAll(std::vector<Item*>{a, b, c});
    const auto beyondOrigin = [&](Item* item) { return item->GetTransform().Position().x > 0.5f; };

    EXPECT_EQ(tree.Count(), 3);
    EXPECT_EQ(tree[2], c);
    EXPECT_THROW(tree[3], std::out_of_range);
    EXPECT_THROW(tree[-1], std::out_of_range);
    EXPECT_EQ(tree.Find(beyondOrigin), b);
    EXPECT_EQ(tree.CountAll(beyondOrigin), 2);
    KdTree<Item> found = tree.FindAll(beyondOrigin);
    EXPECT_EQ(found.ToList(), (std::vector<Item*>{b, c}));
    // In 2D the squared distances are 1 for b and 4 for c. With height they would be 2501 and 4,
    // and c would win.
    EXPECT_EQ(found.FindClosest({0, -50, 0}), b); // stays 2D: height is ignored
    EXPECT_TRUE(tree.Contains(b));
    EXPECT_EQ(std::vector<Item*>(tree.begin(), tree.end()), tree.Copy());
    EXPECT_FALSE(tree.IsReadOnly());

    tree.Clear();
    EXPECT_EQ(tree.Count(), 0);
    EXPECT_EQ(tree.FindClosest({}), nullptr);
}

TEST_F(KdTreeTest, CopyToChecksArrayAndIndex) {
    KdTree<Item> tree(false);
    std::vector<Item*> array(4);
    tree.CopyTo(std::span<Item*>(), 0); // empty tree copies nothing, even into no array
    Item* a = Place({});
    Item* b = Place({1, 1, 1});
    tree.AddAll(std::vector<Item*>{a, b});

    tree.CopyTo(array, 2);
    EXPECT_EQ(array, (std::vector<Item*>{nullptr, nullptr, a, b}));
    // Once there are items to copy, an array without storage is an invalid argument and not a bad
    // index.
    EXPECT_THROW(tree.CopyTo(std::span<Item*>(), 0), std::invalid_argument);
    // Two items need two slots: -1 is below the range, 3 leaves a single slot and 4 leaves none.
    for (int index : {-1, 3, 4}) {
        try {
            tree.CopyTo(array, index);
            // Reached only if CopyTo did not throw. An exception of another type is not caught
            // here and fails the test too.
            ADD_FAILURE() << "index " << index << " was accepted";
        } catch (const std::out_of_range& error) {
            EXPECT_EQ(std::string(error.what()), "Invalid index: " + std::to_string(index));
        }
    }
}

TEST_F(KdTreeTest, UntypedMembers) {
    KdTree<Item> tree(false);
    Item* item = Place({});
    platform::EngineObject* other = &Create().AddComponent<Other>();

    // The casts choose the overloads that take a plain engine object, which must check the type
    // themselves. A component of another type is turned away with -1 and the count stays at 1.
    EXPECT_EQ(tree.Add(static_cast<platform::EngineObject*>(item)), 0);
    EXPECT_EQ(tree.Add(other), -1);
    EXPECT_EQ(tree.Count(), 1);
    EXPECT_TRUE(tree.Contains(static_cast<platform::EngineObject*>(item)));
    EXPECT_FALSE(tree.Contains(other));
    EXPECT_TRUE(tree.Remove(static_cast<platform::EngineObject*>(item)));
    EXPECT_THROW(tree.IndexOf(item), platform::NotImplemented);
    EXPECT_THROW(tree.Insert(0, item), platform::NotImplemented);
    EXPECT_THROW(tree.IsFixedSize(), platform::NotImplemented);
    EXPECT_THROW(tree.IsSynchronized(), platform::NotImplemented);
    EXPECT_THROW(tree.SyncRoot(), platform::NotImplemented);
    // The cast is needed to pick the typed overload, as a bare nullptr would fit both.
    EXPECT_THROW(tree.Add(static_cast<Item*>(nullptr)), std::invalid_argument);
}

} // namespace
} // namespace gatecrash

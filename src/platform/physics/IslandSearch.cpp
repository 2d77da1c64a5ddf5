/*
 * Gives each moving body a number, unites the numbers of bodies that affect one another, and
 * writes the resulting island back to each object. During the search an island tag holds the
 * body's own number; only the last step replaces it by the island's root. Reading objects and
 * pairs is shared out, while the unions and root searches run in turn because they change the
 * union-find. The prefix sums from the numbering are used again at the end to find each share's
 * first body.
 */
#include "platform/physics/IslandSearch.h"

#include "platform/physics/Shares.h"

namespace gatecrash::platform {
namespace {
constexpr int OBJECTS_PER_TASK = 256;
constexpr int PAIRS_PER_TASK = 512;

// Null counts as not moving, so callers may pass a missing body.
bool Moves(const btCollisionObject* object) {
    return object && !object->isStaticOrKinematicObject();
}
} // namespace

void IslandSearch::Run(btCollisionWorld& world, btSimulationIslandManager& manager,
                       std::span<btPersistentManifold* const> predicted,
                       std::span<btTypedConstraint* const> joints) {
    NumberBodies(world.getCollisionObjectArray(), manager);
    UniteOverlapping(*world.getPairCache(), manager.getUnionFind());
    UniteJoined(manager.getUnionFind(), predicted, joints);
    Store(world.getCollisionObjectArray(), manager.getUnionFind());
}

void IslandSearch::NumberBodies(btCollisionObjectArray& objects, btSimulationIslandManager& manager) {
    const int count = objects.size();
    // Counts go one slot to the right of their share, so a running sum turns them into first
    // numbers. Shares with 3, 0 and 2 moving bodies give 0, 3, 0, 2, then 0, 3, 3, 5: the third
    // share starts at 3, and the last entry is the total.
    firstNumbers.assign(ShareCount(count, OBJECTS_PER_TASK) + 1, 0);
    ForEachShare(count, OBJECTS_PER_TASK, [&](int share, int begin, int end) {
        for (int i = begin; i < end; ++i) {
            if (Moves(objects[i])) ++firstNumbers[share + 1];
            objects[i]->setCompanionId(-1);
            // IslandWorld::createPredictiveContacts skips its own reset of the hit fraction and
            // relies on this one.
            objects[i]->setHitFraction(1);
        }
    });
    for (std::size_t share = 1; share < firstNumbers.size(); ++share)
        firstNumbers[share] += firstNumbers[share - 1];
    ForEachShare(count, OBJECTS_PER_TASK, [&](int share, int begin, int end) {
        int number = firstNumbers[share];
        for (int i = begin; i < end; ++i)
            if (Moves(objects[i])) objects[i]->setIslandTag(number++);
    });
    manager.initUnionFind(firstNumbers.back());
}

void IslandSearch::UniteOverlapping(btOverlappingPairCache& pairCache, btUnionFind& unions) {
    const int count = pairCache.getNumOverlappingPairs();
    const btBroadphasePair* pairs = pairCache.getOverlappingPairArrayPtr();
    const int shares = ShareCount(count, PAIRS_PER_TASK);
    if (static_cast<int>(unitings.size()) < shares) unitings.resize(shares);
    ForEachShare(count, PAIRS_PER_TASK, [&](int share, int begin, int end) {
        unitings[share].clear();
        for (int i = begin; i < end; ++i) {
            const auto* a = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
            // Objects that do not move fail this test, so their tags, which were not renumbered,
            // are never read.
            if (a && a->mergesSimulationIslands() && b && b->mergesSimulationIslands())
                unitings[share].push_back({a->getIslandTag(), b->getIslandTag()});
        }
    });
    // The order of unions decides which root survives, and the root becomes the island's id and so
    // its place in the sorted order.
    for (int share = 0; share < shares; ++share)
        for (const auto& [a, b] : unitings[share])
            unions.unite(a, b);
}

void IslandSearch::UniteJoined(btUnionFind& unions, std::span<btPersistentManifold* const> predicted,
                               std::span<btTypedConstraint* const> joints) {
    // Tests movement alone, so a moving body without contact response, which the broadphase pass
    // leaves out, can still be tied to an island by a joint.
    const auto unite = [&](const btCollisionObject* a, const btCollisionObject* b) {
        if (Moves(a) && Moves(b)) unions.unite(a->getIslandTag(), b->getIslandTag());
    };
    for (const btPersistentManifold* manifold : predicted)
        unite(manifold->getBody0(), manifold->getBody1());
    for (btTypedConstraint* joint : joints)
        if (joint->isEnabled()) unite(&joint->getRigidBodyA(), &joint->getRigidBodyB());
}

// Must follow the last union, as it overwrites the set sizes. The objects have to be split into
// the same shares as in NumberBodies, or the numbers would go to the wrong bodies.
void IslandSearch::Store(btCollisionObjectArray& objects, btUnionFind& unions) {
    // Finding shortens the union paths as it goes, so the islands are found in turn, in the bodies' order.
    islandOf.resize(unions.getNumElements());
    for (int number = 0; number < unions.getNumElements(); ++number)
        islandOf[number] = unions.find(number);
    ForEachShare(objects.size(), OBJECTS_PER_TASK, [&](int share, int begin, int end) {
        int number = firstNumbers[share];
        for (int i = begin; i < end; ++i) {
            btCollisionObject* object = objects[i];
            if (!Moves(object)) {
                object->setIslandTag(-1);
                object->setCompanionId(-2);
                continue;
            }
            // The tag changes from body number to root: if bodies 0 and 2 of three were united
            // under root 2, the tags become 2, 1, 2.
            object->setIslandTag(islandOf[number]);
            // Leaves the object's index for IslandBuilder::Settle, which needs it once sorting has
            // moved the elements.
            unions.getElement(number).m_sz = i;
            object->setCompanionId(-1);
            ++number;
        }
    });
}

} // namespace gatecrash::platform

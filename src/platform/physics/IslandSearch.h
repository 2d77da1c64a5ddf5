#pragma once

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <span>
#include <utility>
#include <vector>

namespace gatecrash::platform {

// Bullet's island search for a step (btDiscreteDynamicsWorld::calculateSimulationIslands), its passes over
// every object and every broadphase pair run in shares on the workers: the same numbers, unions and islands.
class IslandSearch {
public:
    void Run(btCollisionWorld& world, btSimulationIslandManager& manager,
             std::span<btPersistentManifold* const> predicted, std::span<btTypedConstraint* const> joints);

private:
    // Numbers the moving bodies in the world's order, and marks every object unseen.
    void NumberBodies(btCollisionObjectArray& objects, btSimulationIslandManager& manager);
    // Bodies overlapping in the broadphase share an island: which pairs unite is read in shares, the unions
    // are made in the pairs' order.
    void UniteOverlapping(btOverlappingPairCache& pairCache, btUnionFind& unions);
    // Bodies touching through a predicted contact or held by a joint share an island too.
    static void UniteJoined(btUnionFind& unions, std::span<btPersistentManifold* const> predicted,
                            std::span<btTypedConstraint* const> joints);
    // Tells each object its island (-1 for those that never join one).
    void Store(btCollisionObjectArray& objects, btUnionFind& unions);

    std::vector<int> firstNumbers; // per share of the objects: the number of its first moving body
    std::vector<int> islandOf;     // per moving body
    std::vector<std::vector<std::pair<int, int>>> unitings; // per share of the pairs: the bodies to unite
};

} // namespace gatecrash::platform

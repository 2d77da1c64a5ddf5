#pragma once

#include "platform/physics/IslandGroup.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletCollisionCommon.h>

#include <atomic>
#include <vector>

namespace gatecrash::platform {

// Builds a step's simulation islands exactly as Bullet's island manager does (buildAndProcessIslands with
// split islands and without its deterministic pair order): the same bodies put to sleep or woken, the same
// awake islands in the same order, each with its bodies and manifolds in the same order. Its passes over the
// islands' bodies and over the manifolds run on the worker threads. A manifold whose kinematic body wakes the
// other one changes what the manifolds after it see, so when any does, the manifolds are gathered in turn, as
// Bullet gathers them.
class IslandBuilder {
public:
    // Call after the island search of the step (the union-find holds each moving body's island). Islands that
    // touch a kinematic body go to `shared` (several islands may share one), the others to `alone`.
    void Build(btCollisionWorld& world, btSimulationIslandManager& manager, IslandGroup& alone,
               IslandGroup& shared);

private:
    struct Island {
        int begin; // its first and past-last element of the sorted union-find
        int end;
        int id;
        bool awake;
    };
    // A manifold that takes part in solving, with the island it belongs to.
    struct Contact {
        int island;
        bool kinematic; // it touches a kinematic body
        btPersistentManifold* manifold;
    };

    static Contact ContactOf(btPersistentManifold* manifold);
    void FindIslands(btUnionFind& unions);
    void Settle(btCollisionWorld& world, btUnionFind& unions);
    bool GatherSideBySide(btCollisionWorld& world);
    void GatherInTurn(btCollisionWorld& world);
    void Hand(IslandGroup& alone, IslandGroup& shared);

    std::vector<Island> islands;
    std::vector<btCollisionObject*> bodies; // in the sorted union-find's order
    std::vector<std::vector<Contact>> shares;
    btAlignedObjectArray<Contact> contacts;
    std::vector<btPersistentManifold*> manifolds; // the sorted contacts' manifolds
    std::atomic<bool> wakes = false;
};

} // namespace gatecrash::platform

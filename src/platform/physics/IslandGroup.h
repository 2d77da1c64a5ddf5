#pragma once

#include <btBulletCollisionCommon.h>

#include <vector>

namespace gatecrash::platform {

// Simulation islands gathered for solving: their bodies and manifolds, one island after another, so any run
// of islands makes one solver call.
struct IslandGroup {
    struct End {
        int bodies;
        int manifolds;
    };
    std::vector<btCollisionObject*> bodies;
    std::vector<btPersistentManifold*> manifolds;
    std::vector<End> islandEnds; // where each island's bodies and manifolds end

    void Clear() {
        bodies.clear();
        manifolds.clear();
        islandEnds.clear();
    }
    void Add(btCollisionObject* const* islandBodies, int bodyCount,
             btPersistentManifold* const* islandManifolds, int manifoldCount) {
        bodies.insert(bodies.end(), islandBodies, islandBodies + bodyCount);
        manifolds.insert(manifolds.end(), islandManifolds, islandManifolds + manifoldCount);
        islandEnds.push_back({static_cast<int>(bodies.size()), static_cast<int>(manifolds.size())});
    }
    int Islands() const { return static_cast<int>(islandEnds.size()); }
};

} // namespace gatecrash::platform

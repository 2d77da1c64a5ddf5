#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace gatecrash::platform {

// Bullet's discrete world, solving its islands side by side on the worker threads, each worker's share with a
// solver of its own. Islands share no moving body, and the solver treats every contact row on its own bodies
// only, so an island solves the same alone as among others: the step comes out bit for bit as Bullet's own.
// Islands that touch a kinematic body (which several islands may share) are solved on the calling thread, and
// a world with joints is solved the way Bullet does it.
class IslandWorld : public btDiscreteDynamicsWorld {
public:
    IslandWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* configuration);
    ~IslandWorld() override;

protected:
    void solveConstraints(btContactSolverInfo& info) override;

private:
    // Islands gathered for one solver call: their bodies and manifolds, one island after another.
    struct Group {
        struct End {
            int bodies;
            int manifolds;
        };
        std::vector<btCollisionObject*> bodies;
        std::vector<btPersistentManifold*> manifolds;
        std::vector<End> islandEnds; // where each island's bodies and manifolds end

        void Clear();
        void Add(btCollisionObject** islandBodies, int bodyCount, btPersistentManifold** islandManifolds,
                 int manifoldCount);
        int Islands() const { return static_cast<int>(islandEnds.size()); }
    };
    class Gatherer;

    void Solve(btConstraintSolver& solver, Group& group, int firstIsland, int lastIsland,
               const btContactSolverInfo& info);

    Group alone;  // islands free of kinematic bodies
    Group shared; // islands with a kinematic body
    std::vector<std::unique_ptr<btSequentialImpulseConstraintSolver>> solvers;
};

} // namespace gatecrash::platform

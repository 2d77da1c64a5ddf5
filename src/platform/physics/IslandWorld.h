#pragma once

#include "platform/physics/IslandBuilder.h"
#include "platform/physics/IslandSearch.h"

#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <memory>
#include <vector>

namespace gatecrash::platform {

// Bullet's discrete world, stepping its bodies and solving its islands side by side on the worker threads.
// Saving a kinematic body's motion, damping, predicting and integrating a body, and working out an object's
// broadphase box each touch that one object alone, so they run in ranges exactly as Bullet runs them in turn
// (the boxes are still filed in the world's order). A world whose bodies sweep ahead (continuous collision)
// integrates in turn, as each sweep reads the bodies moved before it. The islands are searched (IslandSearch)
// and built (IslandBuilder) as Bullet's island manager does it, their passes over objects, pairs and
// manifolds shared out. Each worker's share of the islands has a solver of its own. Islands share no moving
// body, and the solver treats every contact row on its own bodies only, so an island solves the same alone as
// among others: the step comes out bit for bit as Bullet's own. Islands that touch a kinematic body (which
// several islands may share) are solved on the calling thread, and a world with joints is solved the way
// Bullet does it.
class IslandWorld : public btDiscreteDynamicsWorld {
public:
    IslandWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* configuration);
    ~IslandWorld() override;

protected:
    void saveKinematicState(btScalar timeStep) override;
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void updateAabbs() override;
    void calculateSimulationIslands() override;
    void integrateTransforms(btScalar timeStep) override;
    void solveConstraints(btContactSolverInfo& info) override;

private:
    // An active object's broadphase box, worked out on a worker and filed in the world's order.
    struct Box {
        btCollisionObject* object;
        btVector3 min;
        btVector3 max;
        bool fits; // not far too big for a moving object
    };

    Box BoxOf(btCollisionObject& object) const;
    void File(const Box& box);

    // Calls `work(bodies, count)` for ranges of the bodies that are not static, on the workers.
    template <class Work> void ForEachBodyRange(Work&& work);
    void Solve(btConstraintSolver& solver, IslandGroup& group, int firstIsland, int lastIsland,
               const btContactSolverInfo& info);

    IslandGroup alone;  // islands free of kinematic bodies
    IslandGroup shared; // islands with a kinematic body
    std::vector<std::unique_ptr<btSequentialImpulseConstraintSolver>> solvers;
    IslandSearch islandSearch;
    IslandBuilder islandBuilder;
    std::vector<std::vector<Box>> boxes; // per share of the objects
    std::atomic<bool> sweeps = false;    // a body sweeps ahead this step
};

} // namespace gatecrash::platform

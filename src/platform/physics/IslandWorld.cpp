#include "platform/physics/IslandWorld.h"

#include "platform/core/Workers.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>

namespace gatecrash::platform {
namespace {
// More solvers than this only split the islands thinner than the workers can use.
constexpr int SOLVERS = 8;
// Fewer islands than this are solved on the calling thread: handing them out costs more than it saves.
constexpr int PARALLEL_ISLANDS = 64;

bool IsKinematic(const btCollisionObject* object) {
    return object->isKinematicObject();
}

bool TouchesKinematic(btPersistentManifold** manifolds, int count) {
    return std::any_of(manifolds, manifolds + count, [](const btPersistentManifold* manifold) {
        return IsKinematic(manifold->getBody0()) || IsKinematic(manifold->getBody1());
    });
}
} // namespace

class IslandWorld::Gatherer : public btSimulationIslandManager::IslandCallback {
public:
    Gatherer(Group& alone, Group& shared) : alone(alone), shared(shared) {}

    void processIsland(btCollisionObject** bodies, int bodyCount, btPersistentManifold** manifolds,
                       int manifoldCount, int) override {
        Group& group = TouchesKinematic(manifolds, manifoldCount) ? shared : alone;
        group.Add(bodies, bodyCount, manifolds, manifoldCount);
    }

private:
    Group& alone;
    Group& shared;
};

void IslandWorld::Group::Clear() {
    bodies.clear();
    manifolds.clear();
    islandEnds.clear();
}

void IslandWorld::Group::Add(btCollisionObject** islandBodies, int bodyCount,
                             btPersistentManifold** islandManifolds, int manifoldCount) {
    bodies.insert(bodies.end(), islandBodies, islandBodies + bodyCount);
    manifolds.insert(manifolds.end(), islandManifolds, islandManifolds + manifoldCount);
    islandEnds.push_back({static_cast<int>(bodies.size()), static_cast<int>(manifolds.size())});
}

IslandWorld::IslandWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                         btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    if (!Workers::IsParallel()) return;
    for (int i = 0; i < SOLVERS; ++i)
        solvers.push_back(std::make_unique<btSequentialImpulseConstraintSolver>());
}

IslandWorld::~IslandWorld() = default;

void IslandWorld::solveConstraints(btContactSolverInfo& info) {
    if (solvers.empty() || getNumConstraints() > 0 || !m_islandManager->getSplitIslands()) {
        btDiscreteDynamicsWorld::solveConstraints(info);
        return;
    }
    alone.Clear();
    shared.Clear();
    Gatherer gatherer(alone, shared);
    m_islandManager->buildAndProcessIslands(getDispatcher(), this, &gatherer);
    if (alone.Islands() < PARALLEL_ISLANDS) {
        Solve(*m_constraintSolver, alone, 0, alone.Islands(), info);
    } else {
        const int islands = alone.Islands();
        Workers::ForEachRange(SOLVERS, 1, [&](int begin, int end) {
            for (int i = begin; i < end; ++i)
                Solve(*solvers[i], alone, islands * i / SOLVERS, islands * (i + 1) / SOLVERS, info);
        });
    }
    Solve(*m_constraintSolver, shared, 0, shared.Islands(), info);
}

void IslandWorld::Solve(btConstraintSolver& solver, Group& group, int firstIsland, int lastIsland,
                        const btContactSolverInfo& info) {
    if (firstIsland >= lastIsland) return;
    const Group::End start = firstIsland == 0 ? Group::End{0, 0} : group.islandEnds[firstIsland - 1];
    const Group::End end = group.islandEnds[lastIsland - 1];
    if (end.bodies == start.bodies && end.manifolds == start.manifolds) return;
    solver.solveGroup(group.bodies.data() + start.bodies, end.bodies - start.bodies,
                      group.manifolds.data() + start.manifolds, end.manifolds - start.manifolds, nullptr, 0,
                      info, m_debugDrawer, getDispatcher());
}

} // namespace gatecrash::platform

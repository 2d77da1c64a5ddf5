/*
 * Replaces stages of Bullet's step with versions that split the work among threads, and falls back
 * to Bullet's own stage wherever splitting does not apply. An empty solver list is the switch:
 * without parallel workers every override here calls the base class. Within a step, predicting
 * motion records whether a body sweeps, which later decides how predictive contacts and
 * integration run. The island search must come before solving, since the builder reads the tags
 * and union-find it leaves behind. Boxes and shared islands are dealt with on the calling thread
 * after their parallel part.
 */
#include "platform/physics/IslandWorld.h"

#include "platform/core/Workers.h"
#include "platform/physics/BroadphaseBox.h"
#include "platform/physics/Shares.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <span>

namespace gatecrash::platform {
namespace {
// One solver for each thread taking part, up to this many: more only split the islands thinner.
constexpr int MAX_SOLVERS = 16;
// Bodies per worker task when moving them: below this, the hand-out costs more than the work.
constexpr int BODIES_PER_TASK = 64;
// Collision objects per worker task when passing over all of them (most only to find them resting).
constexpr int OBJECTS_PER_TASK = 256;
// Fewer islands than this are solved on the calling thread: handing them out costs more than it saves.
constexpr int PARALLEL_ISLANDS = 64;

// An empty array has no first element to take the address of, so it becomes an empty span.
template <class T> std::span<T* const> Items(const btAlignedObjectArray<T*>& items) {
    return items.size() == 0 ? std::span<T* const>() : std::span<T* const>(&items[0], items.size());
}
} // namespace

IslandWorld::IslandWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                         btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    if (!Workers::IsParallel()) return;
    // With 4 workers this makes 4 solvers, with 24 it makes 16.
    for (int i = 0; i < std::clamp(Workers::Count(), 1, MAX_SOLVERS); ++i)
        solvers.push_back(std::make_unique<btSequentialImpulseConstraintSolver>());
}

IslandWorld::~IslandWorld() = default;

// Ranges run at the same time, so the work may write only to the bodies it is given or to atomics.
template <class Work> void IslandWorld::ForEachBodyRange(Work&& work) {
    Workers::ForEachRange(m_nonStaticRigidBodies.size(), BODIES_PER_TASK,
                          [&](int begin, int end) { work(&m_nonStaticRigidBodies[begin], end - begin); });
}

void IslandWorld::saveKinematicState(btScalar timeStep) {
    if (solvers.empty()) {
        btDiscreteDynamicsWorld::saveKinematicState(timeStep);
        return;
    }
    ForEachShare(m_collisionObjects.size(), OBJECTS_PER_TASK, [&](int, int begin, int end) {
        for (int i = begin; i < end; ++i) {
            // Gives null for collision objects that are not rigid bodies, such as ghosts.
            btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
            if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
                body->saveKinematicState(timeStep);
        }
    });
}

void IslandWorld::predictUnconstraintMotion(btScalar timeStep) {
    if (solvers.empty()) {
        btDiscreteDynamicsWorld::predictUnconstraintMotion(timeStep);
        return;
    }
    // Cleared before the ranges start, as they only ever set it.
    sweeps = false;
    ForEachBodyRange([&](btRigidBody** bodies, int count) {
        bool sweeping = false;
        for (btRigidBody* body : std::span(bodies, count)) {
            // Checked before kinematic bodies are skipped, so a motion threshold on one of those
            // also sends the step down Bullet's serial path.
            sweeping = sweeping || body->getCcdSquareMotionThreshold() != 0;
            if (body->isStaticOrKinematicObject()) continue;
            // Damping has to come first, because the predicted transform is worked out from the
            // damped velocity.
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
        if (sweeping) sweeps = true;
    });
}

// Bullet's island search, its passes over every object and pair side by side.
void IslandWorld::calculateSimulationIslands() {
    if (solvers.empty()) {
        btDiscreteDynamicsWorld::calculateSimulationIslands();
        return;
    }
    islandSearch.Run(*this, *m_islandManager, Items(m_predictiveManifolds), Items(m_constraints));
}

// Even without sweeps the last step's predictive manifolds must be released, or the island search
// would go on uniting their bodies.
void IslandWorld::createPredictiveContacts(btScalar timeStep) {
    if (solvers.empty() || sweeps) {
        btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
        return;
    }
    // Without sweeps Bullet's pass only readies each body's hit fraction, which the island search readies
    // again before anything reads it.
    releasePredictiveContacts();
}

void IslandWorld::integrateTransforms(btScalar timeStep) {
    // Speculative restitution applies impulses to pairs of bodies after integration, and only
    // Bullet's full method does that, not the per-body call below.
    if (solvers.empty() || sweeps || m_applySpeculativeContactRestitution) {
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        return;
    }
    ForEachBodyRange(
        [&](btRigidBody** bodies, int count) { integrateTransformsInternal(bodies, count, timeStep); });
}

void IslandWorld::updateAabbs() {
    if (solvers.empty()) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    const int shares = ShareCount(m_collisionObjects.size(), OBJECTS_PER_TASK);
    if (static_cast<int>(boxes.size()) < shares) boxes.resize(shares);
    ForEachShare(m_collisionObjects.size(), OBJECTS_PER_TASK, [&](int share, int begin, int end) {
        boxes[share].clear();
        for (int i = begin; i < end; ++i)
            if (m_forceUpdateAllAabbs || m_collisionObjects[i]->isActive())
                boxes[share].push_back(BoxOf(*m_collisionObjects[i]));
    });
    // Filing changes the broadphase's tree and pairs, so it stays on one thread. Taking the shares
    // in order gives the same sequence as a plain loop over the objects.
    for (int share = 0; share < shares; ++share)
        for (const Box& box : boxes[share])
            File(box);
}

IslandWorld::Box IslandWorld::BoxOf(btCollisionObject& object) const {
    Box box{&object, {}, {}, false};
    box.fits = BroadphaseBox(*this, object, box.min, box.max);
    return box;
}

void IslandWorld::File(const Box& box) {
    // A runaway box is left to Bullet, which takes the object out of the simulation.
    if (!box.fits) {
        updateSingleAabb(box.object);
        return;
    }
    getBroadphase()->setAabb(box.object->getBroadphaseHandle(), box.min, box.max, m_dispatcher1);
}

// The builder handles neither joints, unsplit islands nor Bullet's deterministic pair order, so
// any of these leaves the whole solve to Bullet.
void IslandWorld::solveConstraints(btContactSolverInfo& info) {
    if (solvers.empty() || getNumConstraints() > 0 || !m_islandManager->getSplitIslands() ||
        getDispatchInfo().m_deterministicOverlappingPairs) {
        btDiscreteDynamicsWorld::solveConstraints(info);
        return;
    }
    islandBuilder.Build(*this, *m_islandManager, alone, shared);
    // A small group goes to the world's own solver as one call over all its islands.
    if (alone.Islands() < PARALLEL_ISLANDS) {
        Solve(*m_constraintSolver, alone, 0, alone.Islands(), info);
    } else {
        const int islands = alone.Islands();
        const int count = static_cast<int>(solvers.size());
        // Each task is one solver with its own run of islands, so no solver is used by two
        // threads. The bounds meet without gaps: 100 islands among 3 solvers give 0..33, 33..66
        // and 66..100.
        Workers::ForEachRange(count, 1, [&](int begin, int end) {
            for (int i = begin; i < end; ++i)
                Solve(*solvers[i], alone, islands * i / count, islands * (i + 1) / count, info);
        });
    }
    // Runs after the islands without kinematic bodies, on one thread, since two of these islands
    // may hold manifolds of the same kinematic body.
    Solve(*m_constraintSolver, shared, 0, shared.Islands(), info);
}

void IslandWorld::Solve(btConstraintSolver& solver, IslandGroup& group, int firstIsland, int lastIsland,
                        const btContactSolverInfo& info) {
    // Also keeps an empty group from reading an end that does not exist.
    if (firstIsland >= lastIsland) return;
    // Ends are running totals, so a run starts where the island before it ends. With ends (3, 2),
    // (5, 2), (9, 6), islands 1..3 start at (3, 2) and cover 6 bodies and 4 manifolds.
    const IslandGroup::End start =
        firstIsland == 0 ? IslandGroup::End{0, 0} : group.islandEnds[firstIsland - 1];
    const IslandGroup::End end = group.islandEnds[lastIsland - 1];
    if (end.bodies == start.bodies && end.manifolds == start.manifolds) return;
    // No joints are passed, because solveConstraints leaves worlds that have any to Bullet.
    solver.solveGroup(group.bodies.data() + start.bodies, end.bodies - start.bodies,
                      group.manifolds.data() + start.manifolds, end.manifolds - start.manifolds, nullptr, 0,
                      info, m_debugDrawer, getDispatcher());
}

} // namespace gatecrash::platform

#include "platform/physics/IslandWorld.h"

#include "platform/core/Workers.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <span>

namespace gatecrash::platform {
namespace {
// More solvers than this only split the islands thinner than the workers can use.
constexpr int SOLVERS = 8;
// Bodies per worker task when moving them: below this, the hand-out costs more than the work.
constexpr int BODIES_PER_TASK = 64;
// Collision objects per worker task when passing over all of them (most only to find them resting).
constexpr int OBJECTS_PER_TASK = 256;
// Broadphase pairs per worker task when finding the bodies they unite.
constexpr int PAIRS_PER_TASK = 512;
// Fewer islands than this are solved on the calling thread: handing them out costs more than it saves.
constexpr int PARALLEL_ISLANDS = 64;
} // namespace

IslandWorld::IslandWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                         btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    if (!Workers::IsParallel()) return;
    for (int i = 0; i < SOLVERS; ++i)
        solvers.push_back(std::make_unique<btSequentialImpulseConstraintSolver>());
}

IslandWorld::~IslandWorld() = default;

template <class Work> void IslandWorld::ForEachBodyRange(Work&& work) {
    Workers::ForEachRange(m_nonStaticRigidBodies.size(), BODIES_PER_TASK, [&](int begin, int end) {
        work(&m_nonStaticRigidBodies[begin], end - begin);
    });
}

void IslandWorld::saveKinematicState(btScalar timeStep) {
    if (solvers.empty()) {
        btDiscreteDynamicsWorld::saveKinematicState(timeStep);
        return;
    }
    ForEachObjectShare([&](int, int begin, int end) {
        for (int i = begin; i < end; ++i) {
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
    sweeps = false;
    ForEachBodyRange([&](btRigidBody** bodies, int count) {
        bool sweeping = false;
        for (btRigidBody* body : std::span(bodies, count)) {
            sweeping = sweeping || body->getCcdSquareMotionThreshold() != 0;
            if (body->isStaticOrKinematicObject()) continue;
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
        if (sweeping) sweeps = true;
    });
}

template <class Work> void IslandWorld::ForEachObjectShare(Work&& work) {
    const int count = m_collisionObjects.size();
    const int shares = (count + OBJECTS_PER_TASK - 1) / OBJECTS_PER_TASK;
    Workers::ForEachRange(shares, 1, [&](int begin, int end) {
        for (int share = begin; share < end; ++share)
            work(share, share * OBJECTS_PER_TASK, std::min(count, (share + 1) * OBJECTS_PER_TASK));
    });
}

// Bullet's island search, its passes over every object run in shares: the same numbers, unions and islands.
void IslandWorld::calculateSimulationIslands() {
    if (solvers.empty()) {
        btDiscreteDynamicsWorld::calculateSimulationIslands();
        return;
    }
    NumberBodies();
    UniteOverlappingBodies();
    UniteJoinedBodies();
    StoreIslands();
}

void IslandWorld::NumberBodies() {
    const int count = m_collisionObjects.size();
    firstNumbers.assign((count + OBJECTS_PER_TASK - 1) / OBJECTS_PER_TASK + 1, 0);
    ForEachObjectShare([&](int share, int begin, int end) {
        for (int i = begin; i < end; ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            if (!object->isStaticOrKinematicObject()) ++firstNumbers[share + 1];
            object->setCompanionId(-1);
            object->setHitFraction(1);
        }
    });
    for (std::size_t share = 1; share < firstNumbers.size(); ++share)
        firstNumbers[share] += firstNumbers[share - 1];
    ForEachObjectShare([&](int share, int begin, int end) {
        int number = firstNumbers[share];
        for (int i = begin; i < end; ++i)
            if (!m_collisionObjects[i]->isStaticOrKinematicObject()) m_collisionObjects[i]->setIslandTag(number++);
    });
    m_islandManager->initUnionFind(firstNumbers.back());
}

// Bullet's findUnions: bodies overlapping in the broadphase share an island. Which pairs unite is read in
// shares; the unions are made in the pairs' order.
void IslandWorld::UniteOverlappingBodies() {
    btOverlappingPairCache& pairCache = *getPairCache();
    const int count = pairCache.getNumOverlappingPairs();
    const btBroadphasePair* pairs = pairCache.getOverlappingPairArrayPtr();
    const int shares = (count + PAIRS_PER_TASK - 1) / PAIRS_PER_TASK;
    if (static_cast<int>(unitings.size()) < shares) unitings.resize(shares);
    Workers::ForEachRange(shares, 1, [&](int begin, int end) {
        for (int share = begin; share < end; ++share) {
            unitings[share].clear();
            for (int i = share * PAIRS_PER_TASK; i < std::min(count, (share + 1) * PAIRS_PER_TASK); ++i) {
                const auto* a = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
                const auto* b = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
                if (a && a->mergesSimulationIslands() && b && b->mergesSimulationIslands())
                    unitings[share].push_back({a->getIslandTag(), b->getIslandTag()});
            }
        }
    });
    btUnionFind& unions = m_islandManager->getUnionFind();
    for (int share = 0; share < shares; ++share)
        for (const auto& [a, b] : unitings[share])
            unions.unite(a, b);
}

// Bodies touching through a predicted contact or held by a joint share an island too.
void IslandWorld::UniteJoinedBodies() {
    btUnionFind& unions = m_islandManager->getUnionFind();
    const auto unite = [&](const btCollisionObject* a, const btCollisionObject* b) {
        if (a && !a->isStaticOrKinematicObject() && b && !b->isStaticOrKinematicObject())
            unions.unite(a->getIslandTag(), b->getIslandTag());
    };
    for (int i = 0; i < m_predictiveManifolds.size(); ++i)
        unite(m_predictiveManifolds[i]->getBody0(), m_predictiveManifolds[i]->getBody1());
    for (int i = 0; i < m_constraints.size(); ++i)
        if (m_constraints[i]->isEnabled())
            unite(&m_constraints[i]->getRigidBodyA(), &m_constraints[i]->getRigidBodyB());
}

void IslandWorld::StoreIslands() {
    btUnionFind& unions = m_islandManager->getUnionFind();
    // Finding shortens the union paths as it goes, so the islands are found in turn, in the bodies' order.
    islandOf.resize(unions.getNumElements());
    for (int number = 0; number < unions.getNumElements(); ++number)
        islandOf[number] = unions.find(number);
    ForEachObjectShare([&](int share, int begin, int end) {
        int number = firstNumbers[share];
        for (int i = begin; i < end; ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            if (object->isStaticOrKinematicObject()) {
                object->setIslandTag(-1);
                object->setCompanionId(-2);
                continue;
            }
            object->setIslandTag(islandOf[number]);
            unions.getElement(number).m_sz = i;
            object->setCompanionId(-1);
            ++number;
        }
    });
}

void IslandWorld::integrateTransforms(btScalar timeStep) {
    if (solvers.empty() || sweeps || m_applySpeculativeContactRestitution) {
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        return;
    }
    ForEachBodyRange([&](btRigidBody** bodies, int count) { integrateTransformsInternal(bodies, count, timeStep); });
}

void IslandWorld::updateAabbs() {
    if (solvers.empty()) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    const int shares = (m_collisionObjects.size() + OBJECTS_PER_TASK - 1) / OBJECTS_PER_TASK;
    if (static_cast<int>(boxes.size()) < shares) boxes.resize(shares);
    ForEachObjectShare([&](int share, int begin, int end) {
        boxes[share].clear();
        for (int i = begin; i < end; ++i)
            if (m_forceUpdateAllAabbs || m_collisionObjects[i]->isActive())
                boxes[share].push_back(BoxOf(*m_collisionObjects[i]));
    });
    for (int share = 0; share < shares; ++share)
        for (const Box& box : boxes[share])
            File(box);
}

// The box Bullet gives the object (updateSingleAabb): its shape's box grown by the contact threshold, and for a
// moving body also around where it is heading.
IslandWorld::Box IslandWorld::BoxOf(btCollisionObject& object) {
    Box box{&object, {}, {}};
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    object.getCollisionShape()->getAabb(object.getWorldTransform(), box.min, box.max);
    box.min -= threshold;
    box.max += threshold;
    if (getDispatchInfo().m_useContinuous && object.getInternalType() == btCollisionObject::CO_RIGID_BODY &&
        !object.isStaticOrKinematicObject()) {
        btVector3 min;
        btVector3 max;
        object.getCollisionShape()->getAabb(object.getInterpolationWorldTransform(), min, max);
        box.min.setMin(min - threshold);
        box.max.setMax(max + threshold);
    }
    return box;
}

void IslandWorld::File(const Box& box) {
    // A runaway box is left to Bullet, which takes the object out of the simulation.
    if (!box.object->isStaticObject() && (box.max - box.min).length2() >= btScalar(1e12)) {
        updateSingleAabb(box.object);
        return;
    }
    getBroadphase()->setAabb(box.object->getBroadphaseHandle(), box.min, box.max, m_dispatcher1);
}

void IslandWorld::solveConstraints(btContactSolverInfo& info) {
    if (solvers.empty() || getNumConstraints() > 0 || !m_islandManager->getSplitIslands() ||
        getDispatchInfo().m_deterministicOverlappingPairs) {
        btDiscreteDynamicsWorld::solveConstraints(info);
        return;
    }
    islandBuilder.Build(*this, *m_islandManager, alone, shared);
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

void IslandWorld::Solve(btConstraintSolver& solver, IslandGroup& group, int firstIsland, int lastIsland,
                        const btContactSolverInfo& info) {
    if (firstIsland >= lastIsland) return;
    const IslandGroup::End start = firstIsland == 0 ? IslandGroup::End{0, 0} : group.islandEnds[firstIsland - 1];
    const IslandGroup::End end = group.islandEnds[lastIsland - 1];
    if (end.bodies == start.bodies && end.manifolds == start.manifolds) return;
    solver.solveGroup(group.bodies.data() + start.bodies, end.bodies - start.bodies,
                      group.manifolds.data() + start.manifolds, end.manifolds - start.manifolds, nullptr, 0,
                      info, m_debugDrawer, getDispatcher());
}

} // namespace gatecrash::platform

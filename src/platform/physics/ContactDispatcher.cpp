#include "platform/physics/ContactDispatcher.h"

#include "platform/core/Workers.h"
#include "platform/physics/PhysicsObjectInfo.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>

namespace gatecrash::platform {
namespace {
struct Part {
    const btConvexShape* shape;
    btTransform pose;
    int child;
};

// The convex pieces of an object: itself, or each child of its compound.
template <class Fn> void ForEachPart(const btCollisionObject& object, Fn&& fn) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (!shape->isCompound()) {
        fn(Part{static_cast<const btConvexShape*>(shape), object.getWorldTransform(), -1});
        return;
    }
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        fn(Part{static_cast<const btConvexShape*>(compound->getChildShape(i)),
                object.getWorldTransform() * compound->getChildTransform(i), i});
}

bool Overlap(const Part& a, const Part& b) {
    btGjkEpaSolver2::sResults results;
    // Without margins, on the cores: apart by less than the margins means overlapping.
    if (btGjkEpaSolver2::Distance(a.shape, a.pose, b.shape, b.pose, btVector3(1, 0, 0), results))
        return results.distance < a.shape->getMargin() + b.shape->getMargin();
    return results.status == btGjkEpaSolver2::sResults::Penetrating;
}

const btCollisionObject& Object0(const btBroadphasePair& pair) {
    return *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
}

const btCollisionObject& Object1(const btBroadphasePair& pair) {
    return *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
}

bool IsTriggerPair(const btBroadphasePair& pair) {
    return InfoOf(Object0(pair)).trigger || InfoOf(Object1(pair)).trigger;
}

// Bullet calls these from inside a manifold or a contact result; with any of them set, the order of the calls
// would follow the workers' timing.
bool ContactCallbacksSet() {
    return gContactAddedCallback || gContactStartedCallback || gContactEndedCallback ||
           gContactDestroyedCallback || gContactProcessedCallback;
}
} // namespace

ContactDispatcher::ContactDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
    setNearCallback(&ContactDispatcher::NearCallback);
}

void ContactDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache,
                                                  const btDispatcherInfo& dispatchInfo,
                                                  btDispatcher* dispatcher) {
    triggerOverlaps.clear();
    if (!CanRunParallel(dispatchInfo)) {
        btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, dispatchInfo, dispatcher);
        return;
    }
    // No pair is added or removed while they are processed, so the array's order is the serial order.
    btBroadphasePairArray& pairs = pairCache->getOverlappingPairArray();
    const int count = pairs.size();
    const int chunkCount = (count + CHUNK - 1) / CHUNK;
    if (static_cast<int>(chunks.size()) < chunkCount) chunks.resize(chunkCount);
    needsOrder.resize(count);
    Workers::ForEachRange(chunkCount, 1, [&](int begin, int end) {
        for (int chunk = begin; chunk < end; ++chunk)
            RunChunk(pairs, chunk, dispatchInfo);
    });
    for (int i = 0; i < count; ++i)
        if (needsOrder[i]) defaultNearCallback(pairs[i], *this, dispatchInfo);
    for (int chunk = 0; chunk < chunkCount; ++chunk)
        triggerOverlaps.insert(triggerOverlaps.end(), chunks[chunk].overlaps.begin(),
                               chunks[chunk].overlaps.end());
}

void ContactDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& dispatchInfo) {
    if (IsTriggerPair(pair))
        TestTrigger(Object0(pair), Object1(pair),
                    static_cast<ContactDispatcher&>(dispatcher).triggerOverlaps);
    else
        defaultNearCallback(pair, dispatcher, dispatchInfo);
}

bool ContactDispatcher::CanRunParallel(const btDispatcherInfo& dispatchInfo) const {
    // A time-of-impact query writes the dispatch info all pairs share; a sorted pass has an order of its own.
    return parallel && Workers::IsParallel() &&
           dispatchInfo.m_dispatchFunc == btDispatcherInfo::DISPATCH_DISCRETE &&
           !dispatchInfo.m_deterministicOverlappingPairs && !ContactCallbacksSet();
}

void ContactDispatcher::RunChunk(btBroadphasePairArray& pairs, int chunk,
                                 const btDispatcherInfo& dispatchInfo) {
    Chunk& work = chunks[chunk];
    work.overlaps.clear();
    const int end = std::min(pairs.size(), (chunk + 1) * CHUNK);
    for (int i = chunk * CHUNK; i < end; ++i) {
        btBroadphasePair& pair = pairs[i];
        needsOrder[i] = false;
        if (IsTriggerPair(pair))
            TestTrigger(Object0(pair), Object1(pair), work.overlaps);
        else if (WritesOnlyItsManifold(pair, work.manifolds))
            defaultNearCallback(pair, *this, dispatchInfo);
        else
            needsOrder[i] = true;
    }
}

bool ContactDispatcher::WritesOnlyItsManifold(const btBroadphasePair& pair, btManifoldArray& manifolds) {
    // Without an algorithm or a manifold yet, the pair would take them from the dispatcher's pools; a
    // compound or a concave shape makes and drops child algorithms and their manifolds as it goes.
    if (!pair.m_algorithm || !Object0(pair).getCollisionShape()->isConvex() ||
        !Object1(pair).getCollisionShape()->isConvex())
        return false;
    manifolds.resizeNoInitialize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    return manifolds.size() == 1;
}

void ContactDispatcher::TestTrigger(const btCollisionObject& object0, const btCollisionObject& object1,
                                    std::vector<TriggerOverlap>& overlaps) {
    // Tested even when both sides sleep: the answer is cheap, and it keeps a sleeping body inside.
    ForEachPart(object0, [&](const Part& a) {
        ForEachPart(object1, [&](const Part& b) {
            if (Overlap(a, b)) overlaps.push_back({&object0, a.child, &object1, b.child});
        });
    });
}

} // namespace gatecrash::platform

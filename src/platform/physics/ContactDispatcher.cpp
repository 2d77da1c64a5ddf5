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

// The ordered pass: runs what touches shared structures at once, in the pair cache's order, and puts the rest
// aside for the workers.
class ContactDispatcher::PairSorter : public btOverlapCallback {
public:
    PairSorter(ContactDispatcher& dispatcher, const btDispatcherInfo& dispatchInfo)
        : dispatcher(dispatcher), dispatchInfo(dispatchInfo) {}

    bool processOverlap(btBroadphasePair& pair) override {
        if (IsTriggerPair(pair))
            dispatcher.deferredTriggers.push_back(&pair);
        else if (dispatcher.WritesOnlyItsManifold(pair))
            dispatcher.deferredPairs.push_back(&pair);
        else
            defaultNearCallback(pair, dispatcher, dispatchInfo);
        return false; // keep the pair
    }

private:
    ContactDispatcher& dispatcher;
    const btDispatcherInfo& dispatchInfo;
};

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
    deferredPairs.clear();
    deferredTriggers.clear();
    PairSorter sorter(*this, dispatchInfo);
    pairCache->processAllOverlappingPairs(&sorter, dispatcher, dispatchInfo);
    ProcessDeferredPairs(dispatchInfo);
    TestDeferredTriggers();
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
    // A time-of-impact query writes the dispatch info all pairs share.
    return parallel && Workers::IsParallel() &&
           dispatchInfo.m_dispatchFunc == btDispatcherInfo::DISPATCH_DISCRETE && !ContactCallbacksSet();
}

bool ContactDispatcher::WritesOnlyItsManifold(const btBroadphasePair& pair) {
    // Without an algorithm or a manifold yet, the pair would take them from the dispatcher's pools; a
    // compound or a concave shape makes and drops child algorithms and their manifolds as it goes.
    if (!pair.m_algorithm || !Object0(pair).getCollisionShape()->isConvex() ||
        !Object1(pair).getCollisionShape()->isConvex())
        return false;
    manifolds.resizeNoInitialize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    return manifolds.size() == 1;
}

void ContactDispatcher::ProcessDeferredPairs(const btDispatcherInfo& dispatchInfo) {
    Workers::ForEachRange(static_cast<int>(deferredPairs.size()), PAIR_GRAIN, [&](int begin, int end) {
        for (int i = begin; i < end; ++i)
            defaultNearCallback(*deferredPairs[i], *this, dispatchInfo);
    });
}

void ContactDispatcher::TestDeferredTriggers() {
    // Fixed chunks, each with its own list, joined in order: the overlaps keep the pair cache's order.
    const int count = static_cast<int>(deferredTriggers.size());
    const int chunks = (count + TRIGGER_CHUNK - 1) / TRIGGER_CHUNK;
    if (static_cast<int>(chunkOverlaps.size()) < chunks) chunkOverlaps.resize(chunks);
    Workers::ForEachRange(chunks, 1, [&](int begin, int end) {
        for (int chunk = begin; chunk < end; ++chunk) {
            std::vector<TriggerOverlap>& overlaps = chunkOverlaps[chunk];
            overlaps.clear();
            const int last = std::min(count, (chunk + 1) * TRIGGER_CHUNK);
            for (int i = chunk * TRIGGER_CHUNK; i < last; ++i)
                TestTrigger(Object0(*deferredTriggers[i]), Object1(*deferredTriggers[i]), overlaps);
        }
    });
    for (int chunk = 0; chunk < chunks; ++chunk)
        triggerOverlaps.insert(triggerOverlaps.end(), chunkOverlaps[chunk].begin(),
                               chunkOverlaps[chunk].end());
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

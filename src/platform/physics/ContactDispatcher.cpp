#include "platform/physics/ContactDispatcher.h"

#include "platform/physics/PhysicsObjectInfo.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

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
} // namespace

ContactDispatcher::ContactDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
    setNearCallback(&ContactDispatcher::NearCallback);
}

void ContactDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache,
                                                  const btDispatcherInfo& dispatchInfo,
                                                  btDispatcher* dispatcher) {
    triggerOverlaps.clear();
    btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, dispatchInfo, dispatcher);
}

void ContactDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& dispatchInfo) {
    const auto& object0 = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto& object1 = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (InfoOf(object0).trigger || InfoOf(object1).trigger)
        static_cast<ContactDispatcher&>(dispatcher).TestTrigger(object0, object1);
    else
        defaultNearCallback(pair, dispatcher, dispatchInfo);
}

void ContactDispatcher::TestTrigger(const btCollisionObject& object0, const btCollisionObject& object1) {
    // Tested even when both sides sleep: the answer is cheap, and it keeps a sleeping body inside.
    ForEachPart(object0, [&](const Part& a) {
        ForEachPart(object1, [&](const Part& b) {
            if (Overlap(a, b)) triggerOverlaps.push_back({&object0, a.child, &object1, b.child});
        });
    });
}

} // namespace gatecrash::platform

#pragma once

#include <btBulletCollisionCommon.h>

#include <vector>

namespace gatecrash::platform {

// Bullet's dispatcher, except that pairs with a trigger only get an overlap test: no contact points, no
// manifold. Bullet's points are costly there (a shape passing through a trigger is deep inside it, which
// takes the expensive penetration solver) and go stale (a point keeps looking deeper while the shape leaves).
class ContactDispatcher : public btCollisionDispatcher {
public:
    struct TriggerOverlap {
        const btCollisionObject* object0;
        int child0; // compound child, or -1
        const btCollisionObject* object1;
        int child1;
    };

    explicit ContactDispatcher(btCollisionConfiguration* configuration);

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& dispatchInfo,
                                   btDispatcher* dispatcher) override;
    // The trigger pairs that overlapped in the last step.
    const std::vector<TriggerOverlap>& TriggerOverlaps() const { return triggerOverlaps; }

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& dispatchInfo);
    void TestTrigger(const btCollisionObject& object0, const btCollisionObject& object1);

    std::vector<TriggerOverlap> triggerOverlaps;
};

} // namespace gatecrash::platform

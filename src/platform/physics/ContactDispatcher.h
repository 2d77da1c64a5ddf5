#pragma once

#include <btBulletCollisionCommon.h>

#include <vector>

namespace gatecrash::platform {

// Bullet's dispatcher, except that pairs with a trigger only get an overlap test: no contact points, no
// manifold. Bullet's points are costly there (a shape passing through a trigger is deep inside it, which
// takes the expensive penetration solver) and go stale (a point keeps looking deeper while the shape leaves).
//
// With workers, the pairs that write nothing but their own manifold (two convex shapes whose algorithm
// already holds its manifold) and the trigger tests run side by side; every other pair (new algorithms, new
// or released manifolds, compounds) runs in order on the calling thread first. The manifolds, their order and
// the trigger overlaps come out exactly as a serial pass makes them.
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
    // Off: every pair in order on the calling thread, as Bullet does it. On by default.
    void SetParallel(bool on) { parallel = on; }

private:
    class PairSorter;
    // Pairs per worker task: a pair costs a GJK query, a couple of microseconds.
    static constexpr int PAIR_GRAIN = 32;
    static constexpr int TRIGGER_CHUNK = 32;

    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& dispatchInfo);
    bool CanRunParallel(const btDispatcherInfo& dispatchInfo) const;
    // Whether the pair's processing writes only its own manifold.
    bool WritesOnlyItsManifold(const btBroadphasePair& pair);
    void ProcessDeferredPairs(const btDispatcherInfo& dispatchInfo);
    void TestDeferredTriggers();
    static void TestTrigger(const btCollisionObject& object0, const btCollisionObject& object1,
                            std::vector<TriggerOverlap>& overlaps);

    bool parallel = true;
    std::vector<TriggerOverlap> triggerOverlaps;
    // Filled by the ordered pass, run on the workers after it.
    std::vector<btBroadphasePair*> deferredPairs;
    std::vector<const btBroadphasePair*> deferredTriggers;
    std::vector<std::vector<TriggerOverlap>> chunkOverlaps;
    btManifoldArray manifolds;
};

} // namespace gatecrash::platform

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
// or released manifolds, compounds) runs afterwards, in order, on the calling thread. The manifolds, their
// order and the trigger overlaps come out exactly as a serial pass makes them.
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
    // The pairs of one worker task (a pair costs a GJK query, a couple of microseconds), with what it keeps.
    static constexpr int CHUNK = 32;
    struct Chunk {
        std::vector<TriggerOverlap> overlaps; // in pair order
        btManifoldArray manifolds;            // scratch
    };

    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& dispatchInfo);
    bool CanRunParallel(const btDispatcherInfo& dispatchInfo) const;
    // Processes the chunk's pairs that touch nothing shared and marks the others for the ordered pass.
    void RunChunk(btBroadphasePairArray& pairs, int chunk, const btDispatcherInfo& dispatchInfo);
    static bool WritesOnlyItsManifold(const btBroadphasePair& pair, btManifoldArray& manifolds);
    static void TestTrigger(const btCollisionObject& object0, const btCollisionObject& object1,
                            std::vector<TriggerOverlap>& overlaps);

    bool parallel = true;
    std::vector<TriggerOverlap> triggerOverlaps;
    std::vector<Chunk> chunks;
    std::vector<char> needsOrder; // per pair; char, not bool, so that neighbours can be written side by side
};

} // namespace gatecrash::platform

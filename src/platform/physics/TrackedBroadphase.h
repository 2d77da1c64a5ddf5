#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <array>
#include <cstdint>
#include <vector>

namespace gatecrash::platform {

class CastCache;

// Bullet's tree broadphase, telling a cast cache about every box it adds, moves or drops, with the box's tree
// volume before and after: the places where casts answered ahead may no longer hold.
//
// Moving a box is Bullet's own re-filing, step for step (the same trees, pairs and pair order), with a
// leaner walk of the trees. Moves gathered between Gather and Flush are made at Flush, in their order, with
// their walks of the tree of fixed objects (which moves do not change) made first, side by side on the
// workers.
class TrackedBroadphase : public btDbvtBroadphase {
public:
    void Watch(CastCache* cache) { watcher = cache; }

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;

    // Counts the objects that joined the tree of moving objects: new ones, and fixed ones that moved.
    std::uint64_t MovingJoins() const { return movingJoins; }

    // From now on setAabb only notes the move; nothing else may use the broadphase until Flush.
    void Gather() { gathering = true; }
    // Makes the moves noted since Gather, and stops gathering.
    void Flush();

private:
    struct Move {
        btDbvtProxy* proxy;
        btVector3 aabbMin;
        btVector3 aabbMax;
    };
    // A move's walk of the fixed tree, made ahead for the volume its leaf was to take.
    struct FixedWalk {
        static constexpr int MAX_FOUND = 4;
        btDbvtVolume volume;
        int found = -1; // leaves met, in the walk's order; -1 when not walked or past MAX_FOUND
        std::array<const btDbvtNode*, MAX_FOUND> leaves{};
    };

    void Note(const btBroadphaseProxy* proxy) const;
    void Refile(const Move& move, const FixedWalk* ahead);
    // The volume a dynamic leaf takes for this box, or false when it keeps the one it has.
    bool Stretch(const btDbvtProxy& proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDbvtVolume& volume) const;
    void WalkAhead(const Move& move, FixedWalk& walk) const;
    void Collide(const btDbvt& set, const btDbvtNode& leaf);
    void AddPair(const btDbvtNode& a, const btDbvtNode& b);
    void Unlink(btDbvtProxy& proxy);
    void Link(btDbvtProxy& proxy);

    CastCache* watcher = nullptr;
    bool gathering = false;
    bool fixedChanged = false; // during Flush: walks made ahead no longer hold
    std::uint64_t movingJoins = 0;
    std::vector<Move> moves;
    std::vector<FixedWalk> walksAhead;
};

} // namespace gatecrash::platform

#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace gatecrash::platform {

class CastCache;

// Bullet's tree broadphase, telling a cast cache about every box it adds, moves or drops, with the box's tree
// volume before and after: the places where casts answered ahead may no longer hold.
class TrackedBroadphase : public btDbvtBroadphase {
public:
    void Watch(CastCache* cache) { watcher = cache; }

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;

private:
    void Note(const btBroadphaseProxy* proxy) const;

    CastCache* watcher = nullptr;
};

} // namespace gatecrash::platform

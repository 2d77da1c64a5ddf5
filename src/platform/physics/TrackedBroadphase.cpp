#include "platform/physics/TrackedBroadphase.h"

#include "platform/physics/CastCache.h"

namespace gatecrash::platform {

btBroadphaseProxy* TrackedBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                  int shapeType, void* userPtr, int collisionFilterGroup,
                                                  int collisionFilterMask, btDispatcher* dispatcher) {
    btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(
        aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher);
    Note(proxy);
    return proxy;
}

void TrackedBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    Note(proxy);
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void TrackedBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* dispatcher) {
    Note(proxy);
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    Note(proxy);
}

void TrackedBroadphase::Note(const btBroadphaseProxy* proxy) const {
    if (watcher && watcher->Watching())
        watcher->NoteEdit(static_cast<const btDbvtProxy*>(proxy)->leaf->volume);
}

} // namespace gatecrash::platform

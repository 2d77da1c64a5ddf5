/*
 * Answers, for two broadphase proxies, whether Bullet may pair their objects, working from the
 * info behind each object's user pointer.
 */
#include "platform/physics/PairFilter.h"

#include "platform/physics/BodyProxy.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsObjectInfo.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace gatecrash::platform {
namespace {
const PhysicsObjectInfo& InfoOfProxy(const btBroadphaseProxy* proxy) {
    return InfoOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

bool IsDynamic(const PhysicsObjectInfo& info) {
    return info.body && !info.trigger && !info.body->IsKinematic();
}
} // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const PhysicsObjectInfo& a = InfoOfProxy(proxy0);
    const PhysicsObjectInfo& b = InfoOfProxy(proxy1);
    // The null check keeps two static colliders, whose body is null on both sides, from passing as
    // parts of one body.
    if (a.body && a.body == b.body) return false;
    if (!layers.Collide(a.layer, b.layer)) return false;
    if (a.trigger || b.trigger) return a.body || b.body;
    return IsDynamic(a) || IsDynamic(b);
}

} // namespace gatecrash::platform

/*
 * Leads from a Bullet object back to the proxies behind it.
 */
#include "platform/physics/PhysicsObjectInfo.h"

#include "platform/physics/BodyProxy.h"

namespace gatecrash::platform {

const PhysicsObjectInfo& InfoOf(const btCollisionObject& object) {
    return *static_cast<const PhysicsObjectInfo*>(object.getUserPointer());
}

ColliderProxy* ProxyOf(const btCollisionObject& object, int childIndex) {
    const PhysicsObjectInfo& info = InfoOf(object);
    // A body's compound names no single collider, so its body looks up the child.
    return info.collider ? info.collider : info.body->Child(childIndex);
}

} // namespace gatecrash::platform

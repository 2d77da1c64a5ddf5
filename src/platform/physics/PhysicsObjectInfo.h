#pragma once

class btCollisionObject;

namespace gatecrash::platform {

class BodyProxy;
class ColliderProxy;

// The user pointer of every Bullet object the world adds: what the pair filter and the casts need to know.
struct PhysicsObjectInfo {
    BodyProxy* body = nullptr;         // the rigid body it belongs to; null for a static collider
    ColliderProxy* collider = nullptr; // the one collider of a stand-alone object; null for a body's compound
    int layer = 0;
    bool trigger = false;
};

const PhysicsObjectInfo& InfoOf(const btCollisionObject& object);
// The collider behind a Bullet object, given the compound child index Bullet reports with a hit or contact.
ColliderProxy* ProxyOf(const btCollisionObject& object, int childIndex);

} // namespace gatecrash::platform

#pragma once

#include <btBulletCollisionCommon.h>

namespace gatecrash::platform {

// The box Bullet's world gives an object in its broadphase (btCollisionWorld::updateSingleAabb), bit for bit:
// its shape's box at its pose, widened by the contact threshold, and for a moving rigid body also over the
// pose it is moving from. False when the world would refuse the box (far too big for a moving object).
// Only reads, so boxes of different objects may be worked out side by side.
bool BroadphaseBox(const btCollisionWorld& world, const btCollisionObject& object, btVector3& aabbMin,
                   btVector3& aabbMax);

} // namespace gatecrash::platform

/*
 * Works out an object's broadphase box from its shape and poses, writing only to the two output
 * corners.
 */
#include "platform/physics/BroadphaseBox.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace gatecrash::platform {
namespace {
// Bullet's limit on the squared diagonal of a moving object's box.
constexpr btScalar MAX_MOVING_DIAGONAL_SQUARED = 1e12f;

// Component by component, as Bullet's own build widens boxes.
void Widen(btVector3& aabbMin, btVector3& aabbMax, btScalar by) {
    for (int axis = 0; axis < 3; ++axis) {
        aabbMin[axis] -= by;
        aabbMax[axis] += by;
    }
}
} // namespace

bool BroadphaseBox(const btCollisionWorld& world, const btCollisionObject& object, btVector3& aabbMin,
                   btVector3& aabbMax) {
    const btCollisionShape& shape = *object.getCollisionShape();
    shape.getAabb(object.getWorldTransform(), aabbMin, aabbMax);
    Widen(aabbMin, aabbMax, gContactBreakingThreshold);
    // With continuous dispatch on, a dynamic body's box also spans its interpolation pose;
    // otherwise the result would differ from the box Bullet computes itself.
    if (world.getDispatchInfo().m_useContinuous &&
        object.getInternalType() == btCollisionObject::CO_RIGID_BODY && !object.isStaticOrKinematicObject()) {
        btVector3 fromMin;
        btVector3 fromMax;
        shape.getAabb(object.getInterpolationWorldTransform(), fromMin, fromMax);
        Widen(fromMin, fromMax, gContactBreakingThreshold);
        // Union of the two boxes: x ranges 0..1 and -2..0.5 become -2..1.
        for (int axis = 0; axis < 3; ++axis) {
            if (fromMin[axis] < aabbMin[axis]) aabbMin[axis] = fromMin[axis];
            if (aabbMax[axis] < fromMax[axis]) aabbMax[axis] = fromMax[axis];
        }
    }
    // Static objects pass at any size. Others need a diagonal under 1e6, the root of the limit,
    // and a NaN extent fails the comparison as well.
    return object.isStaticObject() || (aabbMax - aabbMin).length2() < MAX_MOVING_DIAGONAL_SQUARED;
}

} // namespace gatecrash::platform

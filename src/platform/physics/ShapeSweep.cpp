/*
 * Sweeps a convex shape through Bullet's broadphase trees and tests the objects whose boxes it
 * passes. The constructor works out once what the tree walk needs: the shape's box, the inverse
 * direction with its signs, and the length. Run then walks the trees, and the visitor hands each
 * leaf's object to the caller's callback. Reach bounds the same walk with a single box, built from
 * the same stored values.
 */
#include "platform/physics/ShapeSweep.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <LinearMath/btTransformUtil.h>

#include <span>

namespace gatecrash::platform {
namespace {
// Holds references only, so it must not outlive the Run call that creates it.
class Visitor : public btDbvt::ICollide {
public:
    Visitor(const btConvexShape& shape, const btTransform& from, const btTransform& to,
            btCollisionWorld::ConvexResultCallback& callback)
        : shape(shape), from(from), to(to), callback(callback) {}

    void Process(const btDbvtNode* leaf) override {
        // A hit at fraction 0 lies at the very start and nothing can be closer, so the remaining
        // leaves are skipped.
        if (callback.m_closestHitFraction == btScalar(0)) return;
        auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // Asked before the exact shape test, which is the costly part.
        if (!callback.needsCollision(object->getBroadphaseHandle())) return;
        btCollisionWorld::objectQuerySingle(&shape, from, to, object, object->getCollisionShape(),
                                            object->getWorldTransform(), callback, 0);
    }

private:
    const btConvexShape& shape;
    const btTransform& from;
    const btTransform& to;
    btCollisionWorld::ConvexResultCallback& callback;
};
} // namespace

ShapeSweep::ShapeSweep(const btConvexShape& shape, const btTransform& from, const btTransform& to)
    : shape(shape), from(from), to(to) {
    // The shape's box over the whole motion, around the origin, as Bullet's sweep takes it.
    btVector3 linear;
    btVector3 angular;
    btTransformUtil::calculateVelocity(from, to, 1.0f, linear, angular);
    // Keeps the rotation but no translation, so the box stays relative to the shape's origin and
    // can be added to any point on the path.
    btTransform rotation;
    rotation.setIdentity();
    rotation.setRotation(from.getRotation());
    shape.calculateTemporalAabb(rotation, btVector3(0, 0, 0), angular, 1.0f, shapeMin, shapeMax);

    const btVector3 motion = to.getOrigin() - from.getOrigin();
    // Normalizing a motion of no length would divide by zero; a zero direction gives length 0
    // below.
    const btVector3 direction = motion.fuzzyZero() ? btVector3(0, 0, 0) : motion.normalized();
    for (int axis = 0; axis < 3; ++axis) {
        // An axis without motion gets a huge value in place of a division by zero. A motion of (0,
        // 0, -5) has direction (0, 0, -1), a z inverse of -1, signs (0, 0, 1) and length 5.
        inverseDirection[axis] =
            direction[axis] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[axis];
        signs[axis] = inverseDirection[axis] < btScalar(0);
    }
    length = direction.dot(motion);
}

void ShapeSweep::Run(const btDbvtBroadphase& broadphase, btCollisionWorld::ConvexResultCallback& callback,
                     bool skipMoving) const {
    // Keeps its room between sweeps. A callback must not start another sweep on the same thread,
    // as both would use this stack.
    thread_local btAlignedObjectArray<const btDbvtNode*> stack;
    Visitor visitor(shape, from, to, callback);
    // Bullet takes the signs as a mutable array, which the members of a const method are not.
    unsigned int walkSigns[3] = {signs[0], signs[1], signs[2]};
    // Bullet keeps moving objects in set 0 and fixed ones in set 1, so starting at 1 leaves out
    // the moving ones.
    for (const btDbvt& set : std::span(broadphase.m_sets).subspan(skipMoving ? 1 : 0))
        set.rayTestInternal(set.m_root, from.getOrigin(), to.getOrigin(), inverseDirection, walkSigns, length,
                            shapeMin, shapeMax, stack, visitor);
}

btDbvtVolume ShapeSweep::Reach() const {
    const btVector3 start = from.getOrigin();
    const btVector3 end = to.getOrigin();
    btVector3 low = start;
    btVector3 high = start;
    // Taken per axis, because the motion may run towards negative coordinates. From x = 0 to x =
    // -5 with a shape reaching 0.5 either way, the result spans -5.51 to 0.51.
    low.setMin(end);
    high.setMax(end);
    // A little wider than the walk, so that rounding in its ray test cannot visit past it.
    constexpr btScalar ROUNDING = 0.01f;
    btDbvtVolume reach = btDbvtVolume::FromMM(low + shapeMin, high + shapeMax);
    reach.Expand(btVector3(ROUNDING, ROUNDING, ROUNDING));
    return reach;
}

} // namespace gatecrash::platform

#pragma once

#include <btBulletCollisionCommon.h>

namespace gatecrash::platform {

// A convex shape swept through the world, visiting what it may hit exactly as Bullet's own sweep
// (btCollisionWorld::convexSweepTest) does: the same broadphase walk, in the same order, with the same
// per-object test. Bullet's walks on one stack the world shares; this one keeps a stack per thread, so sweeps
// may run side by side on the workers as long as nothing changes the world meanwhile.
class ShapeSweep {
public:
    ShapeSweep(const btConvexShape& shape, const btTransform& from, const btTransform& to);

    // Offers every object whose broadphase box the sweep passes to `callback`, which decides (needsCollision)
    // and collects the hits; with `skipMoving`, only those in the tree of fixed objects (for a callback that
    // would turn away every object in the other tree).
    void Run(const btDbvtBroadphase& broadphase, btCollisionWorld::ConvexResultCallback& callback,
             bool skipMoving = false) const;
    // Where every broadphase box the sweep visits lies: a box that misses this one is never visited.
    btDbvtVolume Reach() const;

private:
    const btConvexShape& shape;
    btTransform from;
    btTransform to;
    btVector3 shapeMin;
    btVector3 shapeMax;
    btVector3 inverseDirection;
    unsigned int signs[3];
    btScalar length;
};

} // namespace gatecrash::platform

#pragma once

#include "platform/physics/ContactDispatcher.h"
#include "platform/physics/IslandWorld.h"
#include "platform/physics/PairFilter.h"
#include "platform/physics/TrackedBroadphase.h"

#include <btBulletDynamicsCommon.h>

namespace gatecrash::platform {

class LayerMatrix;

// The Bullet objects behind one physics world, in the order they must be built and torn down.
class BulletWorld {
public:
    explicit BulletWorld(const LayerMatrix& layers);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& World() { return world; }
    ContactDispatcher& Dispatcher() { return dispatcher; }
    TrackedBroadphase& Broadphase() { return broadphase; }

    // One step of exactly `dt`, without Bullet's sub-steps.
    void Step(float dt);
    void NoteStaticAdded() { ++staticsAdded; }

private:
    // Static objects join the broadphase's tree of fixed objects one by one, a couple of steps after they
    // were added; a whole level arriving at once makes a poor tree (a road of them costs twice the step). It
    // is rebuilt once such a batch has settled.
    static constexpr int STATIC_BATCH = 64;
    static constexpr int SETTLE_STEPS = 3;
    // Moving boxes are stretched this much (times their size) along their motion in the broadphase.
    static constexpr float VELOCITY_PREDICTION = 0.5f;
    // Resting contacts settle this deep. At exactly zero Bullet sometimes loses a sliding contact for a step
    // (a compound tests its children's boxes without any margin), dropping the body and ending the collision.
    static constexpr float LINEAR_SLOP = 0.001f;

    int staticsAdded = 0;
    int settleSteps = 0;

    btDefaultCollisionConfiguration configuration;
    ContactDispatcher dispatcher;
    TrackedBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    IslandWorld world;
    PairFilter filter;
};

} // namespace gatecrash::platform

#include "platform/physics/BulletWorld.h"

namespace gatecrash::platform {

BulletWorld::BulletWorld(const LayerMatrix& layers)
    : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration), filter(layers) {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Objects that do not move (static colliders, sleeping bodies) keep their boxes; the world refreshes the
    // boxes of what it moves itself.
    world.setForceUpdateAllAabbs(false);
    // Stretched boxes need not re-enter the broadphase's tree every step.
    broadphase.setVelocityPrediction(VELOCITY_PREDICTION);
    world.getSolverInfo().m_linearSlop = LINEAR_SLOP;
}

void BulletWorld::Step(float dt) {
    world.stepSimulation(dt, 0, dt);
    if (staticsAdded < STATIC_BATCH || ++settleSteps < SETTLE_STEPS) return;
    broadphase.optimize();
    staticsAdded = 0;
    settleSteps = 0;
}

BulletWorld::~BulletWorld() {
    world.getPairCache()->setOverlapFilterCallback(nullptr);
}

} // namespace gatecrash::platform

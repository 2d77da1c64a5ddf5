/*
 * Looks up the pool once at start and then, on each physics step, asks it for a cube and a ball at
 * this object's current position, both unrotated. Without a pool it logs one warning and stays
 * idle.
 */
#include "toolkit/CubeSpawner.h"

#include "platform/core/Core.h"
#include "toolkit/ObjectPooler.h"

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<CubeSpawner>("CubeSpawner");
} // namespace

void CubeSpawner::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "op", op);
}

void CubeSpawner::OnStart() {
    op = ObjectPooler::init();
    if (!op)
        platform::Log::Warning("CubeSpawner '" + GetSceneObject().GetName() + "' found no ObjectPooler.");
}

void CubeSpawner::OnPhysicsStep() {
    if (!op) return;
    const platform::Vector3 position = GetTransform().Position();
    op->SpawnFromPool(CUBE_TAG, position, platform::Quaternion::Identity());
    op->SpawnFromPool(BALL_TAG, position, platform::Quaternion::Identity());
}

} // namespace gatecrash

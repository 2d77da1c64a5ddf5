#include "flow/WaterRun.h"

#include "combat/Enemy.h"
#include "flow/GameState.h"
#include "flow/LevelManager.h"
#include "platform/core/Core.h"

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<WaterRun>("WaterRun");
} // namespace

void WaterRun::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "speed", speed);
    Field(v, "reach", reach);
}

void WaterRun::OnStart() {
    const auto ends = platform::Engine::Current().GetScene().FindObjectsWithTag(END_COLLIDER_TAG);
    hasEnd = !ends.empty();
    if (hasEnd) endZ = ends.front()->GetTransform().Position().z;
    else platform::Log::Error("WaterRun: the road has no end trigger; the level ends only by an enemy");
}

void WaterRun::OnUpdate() {
    const GameState* state = GameState::inst.Get();
    if (!state || state->fsm.State() != GameState::States::CorePlay) return;
    platform::Transform& self = GetTransform();
    platform::Vector3 at = self.Position();
    at.z += speed * platform::Time::DeltaTime();
    self.SetPosition(at);
    LevelManager* level = LevelManager::inst();
    if (!level) return;
    if (EnemyInReach()) level->OnLevelFailed();
    else if (hasEnd && at.z >= endZ) level->OnLevelFinished();
}

bool WaterRun::EnemyInReach() const {
    const platform::Vector3 at = GetTransform().Position();
    for (const Enemy* enemy : platform::Engine::Current().GetScene().FindObjectsOfType<Enemy>()) {
        if (enemy->GetSceneObject().CompareTag(Enemy::UNTAGGED)) continue;
        platform::Vector3 offset = enemy->GetTransform().Position() - at;
        offset.y = 0;
        if (offset.Magnitude() <= reach) return true;
    }
    return false;
}

} // namespace gatecrash

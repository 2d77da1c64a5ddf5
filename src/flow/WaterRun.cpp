/*
 * Moves its object down the road and decides the level's outcome by comparing positions, not by
 * physics contacts. OnStart reads the end trigger's z once. During core play, OnUpdate either
 * walks forward or lets CloseIn move the enemies, then tests for a loss and for the finish with
 * the new positions.
 */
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
    Field(v, "holdDistance", holdDistance);
    Field(v, "enemySpeed", enemySpeed);
}

void WaterRun::OnStart() {
    const auto ends = platform::Engine::Current().GetScene().FindObjectsWithTag(END_COLLIDER_TAG);
    // Without this flag the default endZ of 0 would count as the finish for a bender at z 0 or
    // beyond.
    hasEnd = !ends.empty();
    if (hasEnd) endZ = ends.front()->GetTransform().Position().z;
    else platform::Log::Error("WaterRun: the road has no end trigger; the level ends only by an enemy");
}

void WaterRun::OnUpdate() {
    const GameState* state = GameState::inst.Get();
    LevelManager* level = LevelManager::inst();
    if (!state || !level || state->fsm.State() != GameState::States::CorePlay) return;
    const std::vector<Enemy*> ahead = EnemiesWithin(holdDistance);
    platform::Transform& self = GetTransform();
    if (ahead.empty()) {
        self.SetPosition(self.Position() + platform::Vector3::Forward() * (speed * platform::Time::DeltaTime()));
    } else {
        CloseIn(ahead);
    }
    // The enemies are searched again because positions have just changed. The loss is tested
    // first, so an enemy within reach at the finish line still loses the level.
    if (!EnemiesWithin(reach).empty()) level->OnLevelFailed();
    else if (hasEnd && self.Position().z >= endZ) level->OnLevelFinished();
}

std::vector<Enemy*> WaterRun::EnemiesWithin(float distance) const {
    const platform::Vector3 at = GetTransform().Position();
    std::vector<Enemy*> found = Enemy::StandingWithin(at, distance);
    // Drops enemies more than `reach` behind: at 1.2, one 1.0 behind still counts and one 1.5
    // behind does not.
    std::erase_if(found, [&](const Enemy* enemy) { return enemy->GetTransform().Position().z - at.z < -reach; });
    return found;
}

void WaterRun::CloseIn(const std::vector<Enemy*>& enemies) const {
    const platform::Vector3 at = GetTransform().Position();
    const float step = enemySpeed * platform::Time::DeltaTime();
    for (Enemy* enemy : enemies) {
        platform::Transform& body = enemy->GetTransform();
        platform::Vector3 toward = at - body.Position();
        // Flattened so that enemies keep their own height while closing in.
        toward.y = 0;
        body.SetPosition(body.Position() + toward.Normalized() * step);
    }
}

} // namespace gatecrash

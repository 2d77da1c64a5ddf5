/*
 * Moves a ball from where it is to a target over several frames, then resolves the hit. Throw
 * starts the flight routine, which ends in Impact; Impact clears the ball's particles, spawns the
 * splash, throws nearby enemies, may add a spill and schedules the object's removal. The flight's
 * start point is kept throughout, since it gives the direction for effects and enemies.
 */
#include "combat/WaterBall.h"
#include "combat/CharacterController.h"
#include "combat/Enemy.h"
#include "platform/core/Core.h"
#include "platform/particles/ParticleSystem.h"

namespace gatecrash {
namespace {
const auto registration = platform::ComponentRegistration<WaterBall>("WaterBall");

void SpawnFacing(const platform::Ref<platform::ParticleSystem>& original, const platform::Vector3& at,
                 const platform::Vector3& forward) {
    if (platform::ParticleSystem* copy = CharacterController::Spawn(original, at, "WaterBall"))
        copy->GetTransform().SetForward(forward);
}
} // namespace

void WaterBall::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "_WaterBallParticleSystem", _WaterBallParticleSystem);
    Field(v, "_SpeedCurve", _SpeedCurve);
    Field(v, "_Speed", _Speed);
    Field(v, "_SplashTemplate", _SplashTemplate);
    Field(v, "_SpillTemplate", _SpillTemplate);
}

void WaterBall::Throw(const platform::Vector3& target) {
    // A second throw replaces a flight still under way and starts from the ball's current
    // position.
    StopAllRoutines();
    StartRoutine(ThrowRoutine(target));
}

// The target is taken by value because the routine outlives the reference passed to Throw.
platform::Routine WaterBall::ThrowRoutine(platform::Vector3 target) {
    float progress = 0;
    const platform::Vector3 startPos = GetTransform().Position();
    while (progress < 1) {
        const float t = platform::Mathf::Clamp01(_SpeedCurve.Evaluate(progress));
        GetTransform().SetPosition(startPos + (target - startPos) * t);
        if (platform::Vector3::Distance(GetTransform().Position(), target) < IMPACT_DISTANCE) break;
        // _Speed is progress per second: at 2 the flight takes at most half a second, less if the
        // ball comes within IMPACT_DISTANCE earlier.
        progress += platform::Time::DeltaTime() * _Speed;
        co_await platform::NextFrame{};
    }
    Impact(startPos, target);
}

void WaterBall::Impact(const platform::Vector3& startPos, const platform::Vector3& target) {
    if (_WaterBallParticleSystem)
        _WaterBallParticleSystem->Stop(false, platform::ParticleSystemStopBehavior::StopEmittingAndClear);
    // Height is dropped so that effects and enemies are turned only horizontally.
    const platform::Vector3 forward(target.x - startPos.x, 0, target.z - startPos.z);
    SpawnFacing(_SplashTemplate, target, forward);
    ThrowEnemiesAt(target, forward);
    // The angle is measured from straight up at the target. A start 3 up and 4 away gives about 53
    // degrees and spills; 4 up and 1 away gives about 14 and does not.
    if (platform::Vector3::Angle(startPos - target, platform::Vector3::Up()) > SPILL_MIN_ANGLE)
        SpawnFacing(_SpillTemplate, target, forward);
    GetScene().Destroy(GetSceneObject(), DESTROY_DELAY);
}

// Each enemy thrown away from the thrower, with its own force's height and reach.
void WaterBall::ThrowEnemiesAt(const platform::Vector3& target, const platform::Vector3& forward) {
    const platform::Vector3 away = forward.Normalized();
    for (Enemy* enemy : Enemy::StandingWithin(target, HIT_RADIUS)) {
        const platform::Vector3& f = enemy->throwForce;
        // The force's x is unused: z is the horizontal strength, y the lift. With throwForce (100,
        // 70, 70) and away (0.6, 0, 0.8) the enemy gets (42, 70, 56).
        enemy->Throw(platform::Vector3(away.x * f.z, f.y, away.z * f.z));
    }
}

} // namespace gatecrash

#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector3.h"

namespace gatecrash {
namespace platform {
class ParticleSystem;
}

// A thrown water ball: flies along its speed curve to the target, bursts into a splash (and a spill for
// low-angle arrivals) and removes itself shortly after.
class WaterBall : public platform::Component {
public:
    static constexpr float IMPACT_DISTANCE = 0.4f;
    static constexpr float SPILL_MIN_ANGLE = 30.0f;
    static constexpr float DESTROY_DELAY = 0.5f;
    // Standing enemies this close to the impact, on the ground plane, are thrown.
    static constexpr float HIT_RADIUS = 1.5f;

    platform::Ref<platform::ParticleSystem> _WaterBallParticleSystem;
    platform::AnimationCurve _SpeedCurve;
    float _Speed = 0.0f;
    platform::Ref<platform::ParticleSystem> _SplashTemplate;
    platform::Ref<platform::ParticleSystem> _SpillTemplate;

    void Throw(const platform::Vector3& target);

    void Reflect(platform::FieldVisitor& v) override;

private:
    platform::Routine ThrowRoutine(platform::Vector3 target);
    void Impact(const platform::Vector3& startPos, const platform::Vector3& target);
    static void ThrowEnemiesAt(const platform::Vector3& target, const platform::Vector3& forward);
};

} // namespace gatecrash

#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace gatecrash {
namespace platform {
class ParticleSystem;
class SplineMesh;
class SplineComputer;
} // namespace platform

// A water stream: coils around its origin along a randomly shaped spline, then shoots onto the target,
// with a puddle growing at its source and a splash at its end. Removes itself after the run.
class WaterBendingControll : public platform::Component {
public:
    static constexpr float DESTROY_DELAY = 2.0f;

    float _PointCount = 0.0f;
    float _Radius = 0.0f;
    float _HeightDelta = 0.0f;
    platform::Vector3 _Scale;
    platform::Ref<platform::SplineMesh> _Spline;
    float _SpeedDelta = 0.0f;
    float _AnimSpeed = 0.0f;
    platform::Ref<platform::ParticleSystem> _PuddleParticle;
    platform::Ref<platform::ParticleSystem> _SplashParticle;
    float _SplashActivationOffset = 0.0f;
    float _PuddleScaleSpeed = 0.0f;
    platform::Vector3 _target;

    void WaterBend(const platform::Vector3& target);
    void ConfigureSpline();

    void Reflect(platform::FieldVisitor& v) override;

private:
    platform::Routine StreamRoutine();
    platform::Routine GrowPuddle();
    platform::Routine RunStream();
    void ApplyClip(float length, float meshLength, float splineLength, float totalLength);
    // The spline mesh's spline; null, with an error line, when the stream has none.
    platform::SplineComputer* Path() const;
    void SetActive(const platform::Component* part, bool active) const;
};

} // namespace gatecrash

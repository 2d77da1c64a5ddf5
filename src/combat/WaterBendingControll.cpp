/*
 * Builds a random spline from a coil to the target and runs a mesh along it, all driven by one
 * routine. WaterBend stores the target and starts StreamRoutine, which hides the parts, shapes the
 * spline, waits for the puddle to grow and then runs the stream. The target lives in a member
 * because the shaping and the later splash both read it. The spline must be shaped before the
 * puddle is placed and before lengths are measured.
 */
#include "combat/WaterBendingControll.h"
#include "combat/CharacterController.h"
#include "platform/core/Core.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineMesh.h"

namespace gatecrash {
namespace {
const auto registration = platform::ComponentRegistration<WaterBendingControll>("WaterBendingControll");

using platform::SplinePoint;
using platform::SplineSpace;
using platform::Vector3;

float RandomInt(int min, int max) {
    return static_cast<float>(platform::Random::Range(min, max));
}
} // namespace

void WaterBendingControll::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "_PointCount", _PointCount);
    Field(v, "_Radius", _Radius);
    Field(v, "_HeightDelta", _HeightDelta);
    Field(v, "_Scale", _Scale);
    Field(v, "_Spline", _Spline);
    Field(v, "_SpeedDelta", _SpeedDelta);
    Field(v, "_AnimSpeed", _AnimSpeed);
    Field(v, "_PuddleParticle", _PuddleParticle);
    Field(v, "_SplashParticle", _SplashParticle);
    Field(v, "_SplashActivationOffset", _SplashActivationOffset);
    Field(v, "_PuddleScaleSpeed", _PuddleScaleSpeed);
    Field(v, "_target", _target);
}

void WaterBendingControll::WaterBend(const Vector3& target) {
    _target = target;
    // A new call drops the run in progress, so two routines never move the same parts.
    StopAllRoutines();
    StartRoutine(StreamRoutine());
}

platform::SplineComputer* WaterBendingControll::Path() const {
    platform::SplineComputer* spline = _Spline ? _Spline->GetSpline() : nullptr;
    if (!spline)
        platform::Log::Error("WaterBendingControll '" + GetSceneObject().GetName() + "' has no spline");
    return spline;
}

void WaterBendingControll::ConfigureSpline() {
    platform::SplineComputer* path = Path();
    // Path has already logged the error.
    if (!path) return;
    platform::SplineComputer& spline = *path;
    platform::Transform& self = GetTransform();
    // Points are worked out in world space and stored in local space. The transform is captured by
    // reference, so each conversion uses the pose at the time of the call.
    const auto local = [&self](const Vector3& world) { return self.InverseTransformPoint(world); };
    std::vector<SplinePoint> points = spline.GetPoints(SplineSpace::Local);
    // Cuts the spline back to two points, so coil and target points from an earlier run do not
    // pile up.
    if (points.size() > 2) {
        points.resize(2);
        spline.SetPoints(points, SplineSpace::Local);
    }
    // Turning the object changes what local coordinates mean, so this must come before any point
    // is converted.
    self.SetForward(CharacterController::FlatDirection(self.Position(), _target));
    points = spline.GetPoints(SplineSpace::Local);
    // Picks at random which way round the coil turns.
    const float sign = platform::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
    const float step = 90.0f * sign;
    float angle = step;
    float height = 0;
    const Vector3 position = self.Position();
    // Points sit a quarter turn apart: with sign 1 they lie at 90, 180, 270 degrees and so on from
    // forward. The count is a float, so 3.5 gives four points, 0 to 3.
    for (int i = 0; static_cast<float>(i) < _PointCount; ++i) {
        if (static_cast<int>(points.size()) <= i)
            points.emplace_back(Vector3::Zero(), Vector3::Forward(), Vector3::Zero());
        const Vector3 dir = platform::Quaternion::AngleAxis(angle, Vector3::Up()) * self.Forward();
        // Height is a world height that starts at 0 and rises by _HeightDelta per point; with 0.5
        // the points lie at 0, 0.5, 1 and so on.
        const Vector3 p(position.x + dir.x * _Radius, height, position.z + dir.z * _Radius);
        // The first point's handles are vertical, so the stream leaves the puddle upright.
        Vector3 offset = Vector3::Up() * _Radius;
        if (i > 0) {
            const float x = RandomInt(-30, 30);
            const float y = sign * RandomInt(60, 120);
            const float z = RandomInt(-30, 30);
            // Later handles turn the outward direction by 60 to 120 degrees, roughly along the
            // circle, with a random tilt to make the coil uneven.
            offset = platform::Quaternion::Euler(x, y, z) * dir * (_Radius * 0.5f);
        }
        points[i].position = local(p);
        // Handles are stored as positions, not offsets, and mirror each other about the point so
        // that the curve passes through without a kink.
        points[i].tangent = local(p + offset);
        points[i].tangent2 = local(p - offset);
        angle += step;
        height += _HeightDelta;
    }
    const float rx = RandomInt(0, 90);
    const float ry = RandomInt(-40, 40);
    const platform::Quaternion rot = platform::Quaternion::Euler(rx, ry, 0);
    const float d = Vector3::Distance(position, _target);
    const float r = platform::Random::Range(0.2f, 1.0f);
    // The handle lies past the target, tilted at random, at 0.2 to 1 times the distance: for a
    // target 10 away and r 0.5 it is 5 long.
    const Vector3 handle = _target + rot * (self.Forward() * d * r);
    // Twice the target minus the handle mirrors it: with the target at x 5 and the handle at 7,
    // the other handle is at 3.
    points.emplace_back(local(_target), local(handle), local(_target * 2.0f - handle));
    spline.SetPoints(std::move(points), SplineSpace::Local);
}

void WaterBendingControll::SetActive(const platform::Component* part, bool active) const {
    if (part) part->GetSceneObject().SetActive(active);
}

platform::Routine WaterBendingControll::StreamRoutine() {
    // Past this check both _Spline and its path exist, so the steps below use them without testing
    // again.
    if (!Path()) co_return;
    SetActive(_Spline.Get(), false);
    SetActive(_SplashParticle.Get(), false);
    SetActive(_PuddleParticle.Get(), false);
    ConfigureSpline();
    co_await GrowPuddle();
    // The mesh stays hidden until the puddle has grown.
    SetActive(_Spline.Get(), true);
    if (_PuddleParticle) _PuddleParticle->Play();
    co_await RunStream();
}

platform::Routine WaterBendingControll::GrowPuddle() {
    // Without a puddle the stream starts with no wait.
    if (!_PuddleParticle) co_return;
    platform::Transform& puddle = _PuddleParticle->GetTransform();
    SetActive(_PuddleParticle.Get(), true);
    puddle.SetLocalPosition(Path()->GetPoint(0, SplineSpace::Local).position);
    const Vector3 startPuddleScale = Vector3::Zero();
    // The full size is the puddle's own scale, so it has to be read before the loop overwrites it.
    const Vector3 endPuddleScale = puddle.LocalScale();
    float lerp = 0;
    while (lerp < 1) {
        puddle.SetLocalScale(Vector3::Lerp(startPuddleScale, endPuddleScale, lerp));
        lerp += platform::Time::DeltaTime() * _PuddleScaleSpeed;
        co_await platform::NextFrame{};
    }
}

platform::Routine WaterBendingControll::RunStream() {
    float meshLength = static_cast<float>(_Spline->CalculateLength(0.0, 1.0));
    // A mesh measured as zero counts as 1 long, which also adds 1 to the distance to travel.
    if (meshLength == 0) meshLength = 1;
    const float splineLength = static_cast<float>(Path()->CalculateLength(0.0, 1.0));
    const float totalLength = splineLength + meshLength;
    float speedCurveLerp = 0;
    float length = 0;
    while (length < totalLength) {
        // Until the travelled length equals the mesh length, the clip range is left alone.
        if (length >= meshLength) ApplyClip(length, meshLength, splineLength, totalLength);
        // Speed starts at zero and keeps growing, with no cap at 1: with _AnimSpeed 10 and
        // _SpeedDelta 0.5 it is 10 after two seconds and 20 after four.
        length += platform::Time::DeltaTime() * _AnimSpeed * speedCurveLerp;
        speedCurveLerp += _SpeedDelta * platform::Time::DeltaTime();
        co_await platform::NextFrame{};
    }
    SetActive(_Spline.Get(), false);
    // Only emission stops; drops already in the air have DESTROY_DELAY to die out.
    if (_SplashParticle) _SplashParticle->Stop(true, platform::ParticleSystemStopBehavior::StopEmitting);
    GetScene().Destroy(GetSceneObject(), DESTROY_DELAY);
}

void WaterBendingControll::ApplyClip(float length, float meshLength, float splineLength, float totalLength) {
    // Called every frame from RunStream, so the IsPlaying tests make the puddle stop and the
    // splash start just once.
    if (_PuddleParticle && _PuddleParticle->IsPlaying()) _PuddleParticle->Stop();
    // The start of the range moves towards the fixed end at the target. With a spline of 10 and a
    // mesh of 2, length 2 gives 0, 7 gives 0.5 and 12 would give 1.
    _Spline->SetClipRange((length - meshLength) / splineLength, 1.0);
    // This amounts to length > splineLength + offset. An offset as large as the mesh length or
    // larger never triggers, because the run ends first; a negative one brings the splash forward.
    if (length + meshLength > totalLength + _SplashActivationOffset && _SplashParticle &&
        !_SplashParticle->IsPlaying()) {
        SetActive(_SplashParticle.Get(), true);
        _SplashParticle->GetTransform().SetPosition(_target);
        _SplashParticle->Play();
    }
}

} // namespace gatecrash

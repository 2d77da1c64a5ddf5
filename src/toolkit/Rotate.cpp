/*
 * Picks one way of turning when the component starts and keeps to it: OnStart stores a closure in
 * RotateWay, and OnUpdate calls that closure. The tween mode leaves the closure empty and hands
 * the motion to the tween library in a single set-up call. Changing rotateMethod after OnStart
 * therefore has no effect.
 */
#include "toolkit/Rotate.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/Tweens.h"

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<Rotate>("Rotate");
} // namespace

void Rotate::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    platform::Field(v, "speed", speed);
    platform::Field(v, "eulerAngles", eulerAngles);
    platform::Field(v, "rotateMethod", rotateMethod);
    platform::Field(v, "minAngle", minAngle);
    platform::Field(v, "maxAngle", maxAngle);
    platform::Field(v, "ease", ease);
    platform::Field(v, "loopCount", loopCount);
    platform::Field(v, "loopType", loopType);
    platform::Field(v, "rb", rb);
}

void Rotate::OnStart() {
    switch (rotateMethod) {
    case RotateMethod::Transform:
        RotateWay = [this] { TurnTransform(); };
        break;
    case RotateMethod::TransformEulerAngle:
        RotateWay = [this] { TurnEulerAngles(); };
        break;
    case RotateMethod::Rigidbody:
        StartRigidbody();
        break;
    case RotateMethod::Tween:
        StartTween();
        break;
    }
}

void Rotate::OnUpdate() {
    // Empty in tween mode and when no rigid body was found at start; calling an empty
    // std::function would throw.
    if (RotateWay) RotateWay();
}

platform::Vector3 Rotate::FrameTurn() const {
    // Degrees per axis for this frame: eulerAngles (0, 1, 0) at speed 90 over 0.02 s gives (0,
    // 1.8, 0).
    return eulerAngles * (speed * platform::Time::DeltaTime());
}

void Rotate::TurnTransform() {
    GetTransform().Rotate(FrameTurn(), platform::Space::Self);
}

void Rotate::TurnEulerAngles() {
    platform::Transform& self = GetTransform();
    self.SetEulerAngles(self.EulerAngles() + FrameTurn());
}

void Rotate::StartRigidbody() {
    rb = GetComponent<platform::RigidBody>();
    if (!rb) {
        platform::Log::Error("Rotate: '" + GetSceneObject().GetName() +
                             "' turns by its rigid body but has none; it does not turn");
        return;
    }
    RotateWay = [this] { TurnRigidbody(); };
}

void Rotate::TurnRigidbody() {
    platform::RigidBody* body = rb.Get();
    // The check in StartRigidbody is made once, but this runs every frame, so the reference is
    // tested again.
    if (!body) return;
    const float current = platform::Mathf::Repeat(body->Rotation().EulerAngles().y, 360);
    // Here eulerAngles is the axis to turn about, and speed alone gives the degrees per second.
    body->SetRotation(
        platform::Quaternion::AngleAxis(current + speed * platform::Time::DeltaTime(), eulerAngles));
}

void Rotate::StartTween() {
    platform::Transform& self = GetTransform();
    // The tween starts from this angle and runs towards maxAngle.
    self.SetEulerAngles(minAngle);
    platform::Tweens::Rotate(self, maxAngle, speed, platform::RotateMode::FastBeyond360)
        .SetSpeedBased()
        .SetLoops(loopCount, loopType)
        .SetEase(ease);
}

} // namespace gatecrash

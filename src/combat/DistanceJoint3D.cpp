/*
 * Holds a body at a distance from one or two anchors by writing its position and velocity directly
 * in each physics step. Setup measures the distance if asked and picks the step method;
 * OnPhysicsStep runs that method while the joint is playing, and both step methods finish in Pull.
 * A null CalculateMethod marks a joint that is not ready, so Setup has to run again after an
 * anchor is added or lost.
 */
#include "combat/DistanceJoint3D.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

namespace gatecrash {
namespace {

using platform::Vector3;

const auto registration = platform::ComponentRegistration<DistanceJoint3D>("DistanceJoint3D")
                              .Method("Setup", &DistanceJoint3D::Setup)
                              .Method("Play", &DistanceJoint3D::Play)
                              .Method("Stop", &DistanceJoint3D::Stop);

} // namespace

void DistanceJoint3D::OnCreate() {
    Rigidbody = GetComponent<platform::RigidBody>();
    play = activeOnAwake;
}

void DistanceJoint3D::OnStart() {
    Setup();
}

void DistanceJoint3D::Setup() {
    // Cleared first so that the early returns below leave the joint idle instead of running a
    // method chosen by an earlier call.
    CalculateMethod = nullptr;
    if (!ConnectedRigidbody) return;
    if (!Rigidbody) {
        platform::Log::Error("DistanceJoint3D on '" + GetSceneObject().GetName() + "' has no rigid body.");
        return;
    }
    const Vector3 position = Rigidbody->Position();
    if (DetermineDistanceOnStart)
        Distance = Vector3::Distance(position, ConnectedRigidbody->Position()) + distanceOffset;
    CalculateMethod = &DistanceJoint3D::CalculateOneConnected;
    if (!SecondConnectedRigidbody) return;
    // The joint aims for the mean of both distances: with offset 0 and anchors 4 and 6 away,
    // Distance becomes 5. When measuring is off, the value from the scene data stays.
    if (DetermineDistanceOnStart)
        Distance = (Distance + Vector3::Distance(position, SecondConnectedRigidbody->Position())) * 0.5f +
                   distanceOffset;
    CalculateMethod = &DistanceJoint3D::CalculateTwoConnected;
}

void DistanceJoint3D::OnPhysicsStep() {
    // Stopping only skips the step. The method and the distance are kept, so Play resumes without
    // another Setup.
    if (!play || !CalculateMethod) return;
    if (!AnchorsAlive()) return;
    (this->*CalculateMethod)();
}

// An anchor or the body destroyed while running ends the joint instead of stepping on an empty handle.
bool DistanceJoint3D::AnchorsAlive() {
    const bool second = CalculateMethod == &DistanceJoint3D::CalculateTwoConnected;
    if (Rigidbody && ConnectedRigidbody && (!second || SecondConnectedRigidbody)) return true;
    platform::Log::Warning("DistanceJoint3D on '" + GetSceneObject().GetName() +
                           "' lost its body or an anchor; the joint stops.");
    // Forgetting the method also means the warning is logged once and not in each following step.
    CalculateMethod = nullptr;
    return false;
}

void DistanceJoint3D::CalculateOneConnected() {
    const Vector3 connection = Rigidbody->Position() - ConnectedRigidbody->Position();
    // Positive when the body is too close: with Distance 5, a body 3 away is moved outwards by 2,
    // and one 7 away is moved inwards by 2.
    Pull(connection, Distance - connection.Magnitude());
}

void DistanceJoint3D::CalculateTwoConnected() {
    const Vector3 position = Rigidbody->Position();
    const Vector3 first = position - ConnectedRigidbody->Position();
    const Vector3 second = position - SecondConnectedRigidbody->Position();
    // This equals the vector from the midpoint of the two anchors to the body, so the correction
    // acts along that line.
    const Vector3 connection = (first + second) * 0.5f;
    // Unlike the one-anchor step, this correction is spread over the step length.
    const float correction =
        (Distance - (first.Magnitude() + second.Magnitude()) * 0.5f) * platform::Time::FixedDeltaTime();
    Pull(connection, correction);
}

void DistanceJoint3D::Pull(const Vector3& connection, float correction) {
    Rigidbody->SetPosition(Rigidbody->Position() + connection.Normalized() * correction);
    const Vector3 target = connection + Rigidbody->Velocity() + platform::Physics::Gravity() * Spring;
    // Removing the part along the connection cancels the connection term itself and the speed
    // towards or away from the anchor; only sideways velocity and gravity remain.
    const Vector3 across = target - Vector3::Project(target, connection);
    // With Damper 5 and a step of 0.02 s, 0.9 of the velocity is kept. Damper times the step must
    // stay below 1, or the velocity would stop or reverse.
    Rigidbody->SetVelocity(across * (1 - Damper * platform::Time::FixedDeltaTime()));
}

void DistanceJoint3D::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    platform::Field(v, "activeOnAwake", activeOnAwake);
    platform::Field(v, "ConnectedRigidbody", ConnectedRigidbody);
    platform::Field(v, "SecondConnectedRigidbody", SecondConnectedRigidbody);
    platform::Field(v, "DetermineDistanceOnStart", DetermineDistanceOnStart);
    platform::Field(v, "Distance", Distance);
    platform::Field(v, "distanceOffset", distanceOffset);
    platform::Field(v, "Spring", Spring);
    platform::Field(v, "Damper", Damper);
    platform::Field(v, "Rigidbody", Rigidbody);
}

} // namespace gatecrash

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace gatecrash {

namespace platform {
class RigidBody;
} // namespace platform

// A soft distance constraint: each physics step pulls the body towards `Distance` from one anchor (or, on
// average, from two) and keeps only its damped velocity across the rope.
class DistanceJoint3D : public platform::Component {
public:
    using Step = void (DistanceJoint3D::*)();

    bool activeOnAwake = true;
    platform::Ref<platform::Transform> ConnectedRigidbody;
    platform::Ref<platform::Transform> SecondConnectedRigidbody;
    bool DetermineDistanceOnStart = true;
    float Distance = 0;
    float distanceOffset = 0;
    float Spring = 0.1f;
    float Damper = 5;
    platform::Ref<platform::RigidBody> Rigidbody;
    Step CalculateMethod = nullptr;
    bool play = true;

    void Reflect(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;

    void Setup();
    void Play() { play = true; }
    void Stop() { play = false; }

private:
    void CalculateOneConnected();
    void CalculateTwoConnected();
    // Moves the body along `connection` by `correction`, then keeps only its velocity across the connection.
    void Pull(const platform::Vector3& connection, float correction);
    bool AnchorsAlive();
};

} // namespace gatecrash

#pragma once

#include "platform/core/Component.h"
#include "toolkit/IPooledObject.h"

namespace gatecrash {

// Pool demonstration: each spawn throws the object's rigid body upward with a random sideways push.
class Cube : public platform::Component, public IPooledObject {
public:
    float upForce = 25;
    float sideForce = 7;

    void OnObjectSpawn() override;
    void OnObjectReturn() override {}

    void Reflect(platform::FieldVisitor& v) override;
};

} // namespace gatecrash

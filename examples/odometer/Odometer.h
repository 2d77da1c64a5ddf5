#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

// The game's own component: adds up how far its object has travelled, however it was moved.
class Odometer : public gatecrash::platform::Component {
public:
    float distance = 0;

    void Reflect(gatecrash::platform::FieldVisitor& v) override;
    void OnStart() override;
    void OnAfterUpdate() override;

private:
    gatecrash::platform::Vector3 last;
};

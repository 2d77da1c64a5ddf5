#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace gatecrash {

namespace platform {
class SplineComputer;
} // namespace platform

// Lays a spline out as a spiral around this object, rebuilt every frame so edits show at once.
class Temp : public platform::Component {
public:
    int numTurns = 5;
    int pointsPerTurn = 20;
    float distanceBetweenTurns = 5.0f;
    float radius = 1.0f;
    float offset = 5.0f;
    platform::Vector3 space{1.0f, 1.0f, 0.0f};
    platform::Vector3 rotationOffset;
    bool reverse = false;
    platform::Ref<platform::SplineComputer> spline;
    std::vector<platform::Vector3> pnts;

    void CreateSpiral();

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void OnStart() override { CreateSpiral(); }
    void OnUpdate() override { CreateSpiral(); }
};

} // namespace gatecrash

#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

#include <functional>

namespace gatecrash {

// Sweeps its object back and forth between two points, in the world or in its parent's space.
class Mover : public platform::Component {
public:
    bool localPosition = false;
    platform::Vector3 aPos;
    platform::Vector3 bPos;
    float speed = 1;
    platform::Vector3 oPos;
    std::function<void()> space;

    void Reflect(platform::FieldVisitor& v) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    // Where the sweep is now: a triangle wave between aPos (0) and bPos (1).
    platform::Vector3 SweepPoint() const;
    void WorldStep();
    void LocalStep();
};

} // namespace gatecrash

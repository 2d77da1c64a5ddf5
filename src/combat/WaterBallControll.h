#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace gatecrash {
class WaterBall;

// Creates the water ball at the hand and throws the one it holds.
class WaterBallControll : public platform::Component {
public:
    bool _update = false;
    platform::Ref<platform::Transform> _CreationPoint;
    platform::Ref<WaterBall> WaterBallTemplate;
    platform::Ref<WaterBall> waterBall;

    bool WaterBallCreated() const;
    void CreateWaterBall();
    void ThrowWaterBall(const platform::Vector3& pos);

    void Reflect(platform::FieldVisitor& v) override;
    void OnUpdate() override;
};

} // namespace gatecrash

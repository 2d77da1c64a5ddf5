#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameEvents.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace gatecrash {

// What a player sees happen here (details in the README's event table).
inline const platform::GameEventKind CAST_WATER_BALL{"cast-water-ball"};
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

#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameEvents.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace gatecrash {

// What a player sees happen here (details in the README's event table).
inline const platform::GameEventKind CAST_WATER_TUBE{"cast-water-tube"};

// Spawns the water tube effect at its creation point, facing the target horizontally.
class WaterTubeController : public platform::Component {
public:
    bool _update = false;
    platform::Ref<platform::Transform> _CreationPoint;
    platform::Ref<platform::SceneObject> _WaterTubeTemplate;

    void InstantiateWaterTube(const platform::Vector3& hitPoint);

    void Reflect(platform::FieldVisitor& v) override;
    void OnUpdate() override;
};

} // namespace gatecrash

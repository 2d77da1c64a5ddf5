#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameEvents.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace gatecrash {

// What a player sees happen here (details in the README's event table).
inline const platform::GameEventKind CAST_WATER_BEND{"cast-water-bend"};
class WaterBendingControll;

// Spawns a water stream at its own position, aimed at a target.
class WaterBender : public platform::Component {
public:
    bool _update = false;
    platform::Ref<WaterBendingControll> _WaterTemplate;

    void Attack(const platform::Vector3& target);

    void Reflect(platform::FieldVisitor& v) override;
    void OnUpdate() override;
};

} // namespace gatecrash

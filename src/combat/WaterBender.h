#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace gatecrash {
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

#pragma once

#include "platform/core/Component.h"

namespace gatecrash {

// The water-bender's walk down the road: from game start it walks forward at `speed`; a standing enemy
// within `reach` of it loses the level, and walking past the end trigger ("EndCollider") wins it. Enemies
// thrown by its water ball no longer stand in the way. Sits on the bender.
class WaterRun : public platform::Component {
public:
    static constexpr const char* END_COLLIDER_TAG = "EndCollider";

    float speed = 2.5f;
    float reach = 1.2f;

    void Reflect(platform::FieldVisitor& v) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    bool EnemyInReach() const;

    float endZ = 0;
    bool hasEnd = false;
};

} // namespace gatecrash

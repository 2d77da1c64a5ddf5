#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace gatecrash {

class Enemy;

// The water-bender's walk down the road: from game start it walks forward at `speed` until a standing enemy
// is within `holdDistance` ahead; then it holds its ground while those enemies close in at `enemySpeed`. A
// standing enemy within `reach` loses the level, and walking past the end trigger ("EndCollider") wins it.
// Enemies thrown by its water ball no longer stand in the way. Sits on the bender.
class WaterRun : public platform::Component {
public:
    static constexpr const char* END_COLLIDER_TAG = "EndCollider";

    float speed = 2.5f;
    float reach = 1.2f;
    float holdDistance = 9;
    float enemySpeed = 0.8f;

    void Reflect(platform::FieldVisitor& v) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    // The standing enemies no further than `distance` ahead (or beside) on the ground plane.
    std::vector<Enemy*> EnemiesWithin(float distance) const;
    void CloseIn(const std::vector<Enemy*>& enemies) const;

    float endZ = 0;
    bool hasEnd = false;
};

} // namespace gatecrash

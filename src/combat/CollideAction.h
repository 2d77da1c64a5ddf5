#pragma once

#include "combat/CollideEvent.h"
#include "platform/core/Component.h"

#include <string>

namespace gatecrash {

// Relays contacts with objects of `targetTag` ("NULL": any object) to scene events, for trigger contacts or
// for collision contacts as `isTrigger` chooses.
class CollideAction : public platform::Component {
public:
    static constexpr const char* ANY_TAG = "NULL";

    bool isTrigger = true;
    std::string targetTag = ANY_TAG;
    CollideEvent collideEnter;
    CollideEvent collideExit;

    void Reflect(platform::FieldVisitor& v) override;
    void OnTriggerBegin(platform::Collider& other) override;
    void OnTriggerEnd(platform::Collider& other) override;
    void OnCollisionBegin(const platform::Collision& collision) override;
    void OnCollisionEnd(const platform::Collision& collision) override;

private:
    void Relay(const CollideEvent& event, platform::Transform* other) const;
};

} // namespace gatecrash

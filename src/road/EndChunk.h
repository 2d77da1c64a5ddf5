#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gatecrash::platform {
class SceneObject;
}

namespace gatecrash {

// The end piece's trigger: the player reaching it turns on the confetti and starts the boost run. A player
// body that reaches it again restarts the run; a runner train reaches it once, with its first runner.
class EndChunk : public platform::Component {
public:
    platform::Ref<platform::SceneObject> confetti;

    void Reflect(platform::FieldVisitor& v) override;
    void OnTriggerBegin(platform::Collider& other) override;

private:
    bool reached = false;
};

} // namespace gatecrash

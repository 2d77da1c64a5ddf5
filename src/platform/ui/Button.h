#pragma once

#include "platform/core/SceneEvent.h"
#include "platform/ui/PointerHandler.h"

#include <string>

namespace gatecrash::platform {

// Raises onClick when a press and its release both land on it, while interactable, after starting the sound
// named by clickSound (none when empty).
class Button : public PointerHandler {
public:
    bool interactable = true;
    SceneEvent<> onClick;
    std::string clickSound;

    bool Handles(EventTriggerType type) const override;
    void OnPointerEvent(EventTriggerType type, const PointerEventData& data) override;
    void Reflect(FieldVisitor& visitor) override;
};

} // namespace gatecrash::platform

#pragma once

#include "platform/core/SceneEvent.h"
#include "platform/ui/PointerHandler.h"

namespace gatecrash::platform {

// Raises onClick when a press and its release both land on it, while interactable.
class Button : public PointerHandler {
public:
    bool interactable = true;
    SceneEvent<> onClick;

    bool Handles(EventTriggerType type) const override;
    void OnPointerEvent(EventTriggerType type, const PointerEventData& data) override;
    void Reflect(FieldVisitor& visitor) override;
};

} // namespace gatecrash::platform

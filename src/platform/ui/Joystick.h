#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace gatecrash::platform {

// An on-screen stick driven by a press that starts inside its rect (anywhere on the screen when dynamic,
// which first moves the stick's centre to the press). The axes are the drag from the rect's centre over
// handleRange times half the rect's size, capped at length 1; a deflection no longer than deadZone reads 0.
// The handle, if set, follows the drag; releasing the press (or disabling the stick) returns everything to 0.
class Joystick : public PointerHandler {
public:
    float handleRange = 1;
    float deadZone = 0;
    bool dynamic = false;
    Ref<RectTransform> handle;

    float Horizontal() const { return input.x; }
    float Vertical() const { return input.y; }
    Vector2 Direction() const { return input; }

    bool Handles(EventTriggerType type) const override;
    void OnPointerEvent(EventTriggerType type, const PointerEventData& data) override;
    bool HitTest(const Vector2& screenPoint) const override {
        return dynamic || PointerHandler::HitTest(screenPoint);
    }
    void OnDisable() override { Release(); }
    void Reflect(FieldVisitor& visitor) override;

private:
    void MoveCentreTo(const Vector2& screenPoint);
    void Drive(const Vector2& screenPoint);
    void Release();

    Vector2 input;
};

} // namespace gatecrash::platform

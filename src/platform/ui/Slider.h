#pragma once

#include "platform/core/FieldVisitor.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace gatecrash::platform {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value in [minValue, maxValue] (whole numbers when wholeNumbers), shown by stretching fillRect's anchors
// and moving handleRect's along the direction, and set by pressing or dragging on the slider while
// interactable. onValueChanged is raised with every change of the value.
class Slider : public PointerHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SceneEvent<float> onValueChanged;

    // Always within the current limits.
    float Value() const { return Limit(value); }
    void SetValue(float newValue) { Set(newValue, true); }
    void SetValueWithoutNotify(float newValue) { Set(newValue, false); }
    // The value's place between the limits, 0 to 1.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    bool Handles(EventTriggerType type) const override;
    void OnPointerEvent(EventTriggerType type, const PointerEventData& data) override;
    void OnCreate() override { UpdateVisuals(); }
    void Reflect(FieldVisitor& visitor) override;

private:
    float Limit(float candidate) const;
    void Set(float newValue, bool notify);
    void UpdateVisuals();
    bool Reversed() const;
    int Axis() const;

    float value = 0;
};

} // namespace gatecrash::platform

GATECRASH_ENUM_NAMES(gatecrash::platform::SliderDirection, {"LeftToRight", 0}, {"RightToLeft", 1},
                     {"BottomToTop", 2}, {"TopToBottom", 3});

/*
 * Keeps a limited value and shows it through the anchors of the fill and the handle. Presses and
 * drags become a fraction of the slider's length, which passes through SetNormalizedValue and
 * SetValue to Set, where the limits, the visuals and the event follow in that order. Value applies
 * the limits again on each read, so limits changed later still hold for readers.
 */
#include "platform/ui/Slider.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace gatecrash::platform {
namespace {

const auto registration = ComponentRegistration<Slider>("Slider").Method("SetValue", &Slider::SetValue);

// Returns a reference so that UpdateVisuals can write one axis of an anchor; the overload below
// reads from constants and temporaries.
float& AxisOf(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float AxisOf(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

} // namespace

bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

int Slider::Axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

float Slider::Limit(float candidate) const {
    // Ordering the limits gives Clamp a valid range even when minValue is above maxValue.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    // NaN and either infinity become the lower limit, so even positive infinity does not give the
    // upper one.
    const float limited = Mathf::Clamp(std::isfinite(candidate) ? candidate : low, low, high);
    return wholeNumbers ? Mathf::Round(limited) : limited;
}

float Slider::NormalizedValue() const {
    return Mathf::InverseLerp(minValue, maxValue, Value());
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(Mathf::Lerp(minValue, maxValue, fraction));
}

void Slider::Set(float newValue, bool notify) {
    const float previous = Value();
    value = Limit(newValue);
    UpdateVisuals();
    // Both sides are limited values: with limits 0 and 1, setting 5 while at 1 raises nothing. The
    // visuals are updated first, so listeners find them current.
    if (notify && value != previous) onValueChanged.Invoke(value);
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float fraction = NormalizedValue();
    if (fillRect) {
        Vector2 low = Vector2::Zero();
        Vector2 high = Vector2::One();
        // At a fraction of 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed; the other axis
        // stays fully stretched.
        if (Reversed())
            AxisOf(low, axis) = 1 - fraction;
        else
            AxisOf(high, axis) = fraction;
        fillRect->SetAnchorMin(low);
        fillRect->SetAnchorMax(high);
    }
    if (handleRect) {
        Vector2 low = Vector2::Zero();
        Vector2 high = Vector2::One();
        // Both anchors meet at one point along the axis, so the handle moves without stretching.
        AxisOf(low, axis) = AxisOf(high, axis) = Reversed() ? 1 - fraction : fraction;
        handleRect->SetAnchorMin(low);
        handleRect->SetAnchorMax(high);
    }
}

bool Slider::Handles(EventTriggerType type) const {
    return type == EventTriggerType::PointerDown || type == EventTriggerType::Drag;
}

void Slider::OnPointerEvent(EventTriggerType /*type*/, const PointerEventData& data) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!interactable || !rect) return;
    const Rect screen = rect->GetScreenRect();
    const int axis = Axis();
    const float length = AxisOf(screen.Size(), axis);
    if (!(length > 0)) return;
    const float fraction =
        Mathf::Clamp01((AxisOf(data.position, axis) - AxisOf(screen.Position(), axis)) / length);
    // A press 30 pixels along a 100-pixel slider gives 0.3, or 0.7 when reversed.
    SetNormalizedValue(Reversed() ? 1 - fraction : fraction);
}

void Slider::Reflect(FieldVisitor& v) {
    PointerHandler::Reflect(v);
    Field(v, "minValue", minValue);
    Field(v, "maxValue", maxValue);
    Field(v, "wholeNumbers", wholeNumbers);
    Field(v, "interactable", interactable);
    Field(v, "direction", direction);
    Field(v, "value", value);
    Field(v, "fillRect", fillRect);
    Field(v, "handleRect", handleRect);
    Field(v, "onValueChanged", onValueChanged);
}

} // namespace gatecrash::platform

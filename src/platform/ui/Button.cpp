/*
 * Turns a pointer click into a sound and an onClick call. Presses and releases are claimed as well
 * but cause nothing here, and a button that is not interactable still claims all three.
 */
#include "platform/ui/Button.h"

#include "platform/audio/Audio.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"

namespace gatecrash::platform {
namespace {

const auto registration = ComponentRegistration<Button>("Button");

} // namespace

bool Button::Handles(EventTriggerType type) const {
    return type == EventTriggerType::PointerDown || type == EventTriggerType::PointerUp ||
           type == EventTriggerType::PointerClick;
}

void Button::OnPointerEvent(EventTriggerType type, const PointerEventData& /*data*/) {
    if (type != EventTriggerType::PointerClick || !interactable) return;
    // The sound name is read before onClick runs, so a callback that changes clickSound affects
    // the next click.
    if (!clickSound.empty()) Audio::PlaySound(clickSound);
    onClick.Invoke();
}

void Button::Reflect(FieldVisitor& v) {
    PointerHandler::Reflect(v);
    Field(v, "interactable", interactable);
    Field(v, "onClick", onClick);
    Field(v, "clickSound", clickSound);
}

} // namespace gatecrash::platform

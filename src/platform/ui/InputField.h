#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gatecrash::platform {

// A one-line text entry. A press on it (while interactable) gives it the keyboard: typed characters are
// appended (at most characterLimit of them when it is above 0), Backspace removes the last one, and Return or
// a press elsewhere ends the edit. textComponent, if set, shows the text.
class InputField : public PointerHandler {
public:
    std::string text;
    int characterLimit = 0;
    bool interactable = true;
    Ref<Text> textComponent;
    SceneEvent<std::string> onValueChanged;
    SceneEvent<std::string> onEndEdit;

    bool IsFocused() const { return focused; }

    bool Handles(EventTriggerType type) const override { return type == EventTriggerType::PointerDown; }
    void OnPointerEvent(EventTriggerType type, const PointerEventData& data) override;
    void OnUpdate() override;
    void OnDisable() override { focused = false; }
    void Reflect(FieldVisitor& visitor) override;

private:
    // Applies typed characters; answers false when Return ends the edit.
    bool Type(std::string_view typed);
    void EndEdit();

    bool focused = false;
    std::uint64_t focusFrame = 0;
};

} // namespace gatecrash::platform

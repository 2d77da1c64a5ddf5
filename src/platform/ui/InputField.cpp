/*
 * Edits a UTF-8 string from the frame's typed input while focused. A pointer event gives focus,
 * OnUpdate feeds the input through Type, and a newline or a press in a later frame ends the edit.
 */
#include "platform/ui/InputField.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"

namespace gatecrash::platform {
namespace {

const auto registration = ComponentRegistration<InputField>("InputField");

// UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code points.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t CodePoints(const std::string& utf8) {
    std::size_t count = 0;
    for (char c : utf8)
        count += IsContinuationByte(c) ? 0 : 1;
    return count;
}

// Removes trailing continuation bytes, then the lead byte, so a two-byte letter disappears in one
// step.
void RemoveLastCodePoint(std::string& utf8) {
    while (!utf8.empty() && IsContinuationByte(utf8.back()))
        utf8.pop_back();
    if (!utf8.empty()) utf8.pop_back();
}

} // namespace

void InputField::OnPointerEvent(EventTriggerType /*type*/, const PointerEventData& /*data*/) {
    if (!interactable) return;
    focused = true;
    focusFrame = Time::FrameCount();
}

void InputField::OnUpdate() {
    if (!focused) return;
    // The press that gave focus can still be reported in the same frame, and without the frame
    // check it would end the edit at once.
    if (Input::GetPointerDown() && focusFrame != Time::FrameCount()) {
        EndEdit();
        return;
    }
    const std::string before = text;
    const bool editing = Type(Input::InputString());
    // Comparing whole strings means a letter typed and erased within one frame raises no event.
    if (text != before) {
        if (Text* label = textComponent.Get()) label->text = text;
        onValueChanged.Invoke(text);
    }
    // Comes after the change is reported, so onValueChanged precedes onEndEdit when text and a
    // newline arrive together.
    if (!editing) EndEdit();
}

bool InputField::Type(std::string_view typed) {
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        if (c == '\n' || c == '\r') return false;
        if (c == '\b') {
            RemoveLastCodePoint(text);
            continue;
        }
        const bool startsCodePoint = !IsContinuationByte(c);
        if (startsCodePoint && characterLimit > 0 &&
            CodePoints(text) >= static_cast<std::size_t>(characterLimit)) {
            // A refused character's remaining bytes are skipped too, otherwise they would be
            // appended without their lead byte.
            while (i + 1 < typed.size() && IsContinuationByte(typed[i + 1]))
                ++i;
            continue;
        }
        text += c;
    }
    return true;
}

void InputField::EndEdit() {
    focused = false;
    onEndEdit.Invoke(text);
}

void InputField::Reflect(FieldVisitor& v) {
    PointerHandler::Reflect(v);
    Field(v, "text", text);
    Field(v, "characterLimit", characterLimit);
    Field(v, "interactable", interactable);
    Field(v, "textComponent", textComponent);
    Field(v, "onValueChanged", onValueChanged);
    Field(v, "onEndEdit", onEndEdit);
}

} // namespace gatecrash::platform

/*
 * Drives a text field through simulated presses, typed text and keys. The field sits in the middle
 * of the screen, so a press at (640, 360) focuses it and a press near the corner takes the focus
 * away. Each finished edit is collected in a list, which shows both the final text and how often
 * the edit ended.
 */
#include "platform/ui/InputField.h"
#include "support/UIFixture.h"

#include <string>
#include <vector>

using namespace gatecrash::platform;

namespace {

class InputFieldTest : public gatecrash::testing::UIFixture {
protected:
    InputFieldTest() {
        auto& rect = MakeRect(MakeCanvas(), {0.5f, 0.5f}, {0, 0}, {300, 50}, "field");
        field = &rect.GetSceneObject().AddComponent<InputField>();
        label =
            &MakeRect(rect, {0.5f, 0.5f}, {0, 0}, {300, 50}, "label").GetSceneObject().AddComponent<Text>();
        field->textComponent = label;
        field->onEndEdit.AddListener([this](std::string text) { ended.push_back(text); });
    }

    void Type(const std::string& text) { Send(InputEvent::Typed(text)); }
    void Press(KeyCode key) {
        // Key down and key up are queued together, and the two steps give both time to be
        // delivered.
        script->AtFrame(0, InputEvent::Key(InputEventKind::KeyDown, key),
                        InputEvent::Key(InputEventKind::KeyUp, key));
        Step(2);
    }

    InputField* field = nullptr;
    Text* label = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypesOnlyWhileFocusedAndReturnEndsTheEdit) {
    Type("ignored");
    EXPECT_EQ(field->text, "");
    Down({640, 360});
    Up({640, 360});
    EXPECT_TRUE(field->IsFocused());
    Type("42é");
    // Removes the whole é, which is two bytes in UTF-8. Removing one byte would leave a broken
    // character before the 7.
    Press(KeyCode::Backspace);
    Type("7");
    EXPECT_EQ(field->text, "427");
    EXPECT_EQ(label->text, "427");
    Press(KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"427"});
}

TEST_F(InputFieldTest, CharacterLimitAndPressElsewhere) {
    field->characterLimit = 3;
    Down({640, 360});
    Up({640, 360});
    // The limit counts characters: "añb" is three characters but four bytes.
    Type("añbc");
    EXPECT_EQ(field->text, "añb");
    // Losing focus to a press elsewhere ends the edit just as Return does.
    Down({10, 10});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"añb"});
}

} // namespace

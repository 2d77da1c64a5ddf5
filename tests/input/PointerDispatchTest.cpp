/*
 * Checks which object receives a pointer press and which events follow from it. Triggers write
 * their name and the event kind into a shared journal, so a test can compare the exact order of
 * events. Presses go through the UI fixture in screen coordinates with (640, 360) in the middle,
 * and a test that presses in several rounds clears the journal when it needs a fresh start.
 */
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "support/UIFixture.h"

#include <string>
#include <vector>

using namespace gatecrash::platform;

namespace {

constexpr Vector2 CENTRE{0.5f, 0.5f};

class PointerDispatchTest : public gatecrash::testing::UIFixture {
protected:
    // A trigger recording every event kind into `journal` under `name`.
    EventTrigger& MakeTrigger(Component& parent, const std::string& name, Vector2 position = {0, 0},
                              Vector2 size = {200, 200}) {
        auto& trigger =
            MakeRect(parent, CENTRE, position, size, name).GetSceneObject().AddComponent<EventTrigger>();
        // The order has to match the values of EventTriggerType, because the index is cast to that
        // enum below.
        const char* kinds[] = {"down", "up", "click", "begin", "drag", "end"};
        for (int kind = 0; kind < 6; ++kind) {
            EventTrigger::Entry entry;
            entry.eventID = static_cast<EventTriggerType>(kind);
            entry.callback.AddListener(
                [this, name, label = std::string(kinds[kind])] { journal.push_back(name + ":" + label); });
            trigger.triggers.push_back(entry);
        }
        return trigger;
    }

    void Tap(Vector2 at) {
        Down(at);
        Up(at);
    }

    std::vector<std::string> journal;
};

TEST_F(PointerDispatchTest, TriggerReceivesPressesInsideItsRectOnly) {
    auto& canvas = MakeCanvas();
    MakeTrigger(canvas, "pad", {0, 0}, {200, 100}); // screen x 540..740, y 310..410
    // Five units inside the left and lower edges. The later taps miss by 5 on the right and by 10
    // below.
    Tap({545, 315});
    EXPECT_EQ(journal, (std::vector<std::string>{"pad:down", "pad:up", "pad:click"}));
    journal.clear();
    Tap({745, 360});
    Tap({640, 300});
    EXPECT_TRUE(journal.empty());
}

TEST_F(PointerDispatchTest, FrontMostTargetWins) {
    const struct {
        int firstOrder;
        int secondOrder;
        const char* expected;
    } cases[] = {
        {0, 0, "second"}, // later canvas in front
        {1, 0, "first"},  // higher sorting order in front
    };
    for (const auto& c : cases) {
        Scene().Clear();
        journal.clear();
        MakeTrigger(MakeCanvas(c.firstOrder), "first");
        MakeTrigger(MakeCanvas(c.secondOrder), "second");
        Down({640, 360});
        EXPECT_EQ(journal, (std::vector<std::string>{std::string(c.expected) + ":down"})) << c.expected;
        // Ends the press before the scene is cleared, so the next round starts with the pointer
        // up.
        Up({0, 0});
    }
    Scene().Clear();
    journal.clear();
    auto& canvas = MakeCanvas();
    auto& parent = MakeTrigger(canvas, "parent");
    MakeTrigger(parent, "child", {50, 0}, {50, 50});
    MakeTrigger(canvas, "sibling", {-50, 0}, {50, 50});
    // Hits the child, which covers x 665 to 715 in front of its parent. The parent logs nothing,
    // so a press handled by a child does not go on to the parent's trigger.
    Down({690, 360});
    Up({690, 360});
    Down({590, 360});
    EXPECT_EQ(journal, (std::vector<std::string>{"child:down", "child:up", "child:click", "sibling:down"}));
}

TEST_F(PointerDispatchTest, RaycastTargetImagesBlockUnlessTheFlagIsOff) {
    auto& canvas = MakeCanvas();
    MakeTrigger(canvas, "behind");
    auto& cover =
        MakeRect(canvas, CENTRE, {0, 0}, {300, 300}, "cover").GetSceneObject().AddComponent<Image>();
    Tap({640, 360});
    // The image handles no events itself, yet as the front target it keeps the tap from the
    // trigger behind it.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Engine().Service<UISystem>().Raycast({640, 360}), &cover.GetSceneObject());
    cover.raycastTarget = false;
    Tap({640, 360});
    EXPECT_EQ(journal, (std::vector<std::string>{"behind:down", "behind:up", "behind:click"}));
}

TEST_F(PointerDispatchTest, ButtonClickBubblesFromItsLabelAndNeedsTheReleaseOnIt) {
    auto& canvas = MakeCanvas();
    auto& rect = MakeRect(canvas, CENTRE, {0, 0}, {200, 80}, "button");
    auto& button = rect.GetSceneObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });
    auto& label = MakeRect(rect, CENTRE, {0, 0}, {100, 40}, "label").GetSceneObject().AddComponent<Text>();
    label.text = "Play";
    Tap({640, 360}); // on the label
    // The label spans x 590 to 690 and the button 540 to 740, so x = 720 hits the button directly.
    Tap({720, 390}); // on the button beside the label
    EXPECT_EQ(clicks, 2);
    Down({640, 360});
    // A click needs press and release on the same button, so the count stays at 2.
    Up({640, 100}); // released off the button
    EXPECT_EQ(clicks, 2);
    button.interactable = false;
    Tap({640, 360});
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerDispatchTest, DragBeginsPastTheThresholdAndEndsOnRelease) {
    auto& canvas = MakeCanvas();
    MakeTrigger(canvas, "pad", {0, 0}, {400, 400});
    Down({640, 360});
    MoveTo({645, 360}); // within the threshold
    // 20 units from the press, past the threshold, so this single move reports both begin and
    // drag.
    MoveTo({660, 360});
    MoveTo({700, 360});
    // The release is at a new position, which adds a third drag before up. Click still follows
    // because the pointer is over the same pad, and end comes last.
    Up({700, 380});
    EXPECT_EQ(journal, (std::vector<std::string>{"pad:down", "pad:begin", "pad:drag", "pad:drag", "pad:drag",
                                                 "pad:up", "pad:click", "pad:end"}));
}

TEST_F(PointerDispatchTest, InactiveAndDisabledObjectsTakeNothing) {
    auto& canvas = MakeCanvas();
    auto& trigger = MakeTrigger(canvas, "pad");
    trigger.SetEnabled(false);
    Tap({640, 360});
    // Enabled again so that the second tap tests the inactive object alone.
    trigger.SetEnabled(true);
    trigger.GetSceneObject().SetActive(false);
    Tap({640, 360});
    EXPECT_TRUE(journal.empty());
}

} // namespace

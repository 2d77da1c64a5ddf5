/*
 * Drags a virtual stick with simulated presses and compares its direction with the drag offset.
 * The stick is 200 wide, so an offset of 100 means full deflection at range 1. The cases cover
 * dead zone, range and capping, and the other tests follow the handle, presses outside the stick
 * and a stick switched off in mid-drag.
 */
#include "platform/ui/Joystick.h"
#include "support/UIFixture.h"

using namespace gatecrash::platform;

namespace {

constexpr Vector2 CENTRE{0.5f, 0.5f};
constexpr Vector2 SCREEN_CENTRE{640, 360};

class JoystickTest : public gatecrash::testing::UIFixture {
protected:
    // A 200 x 200 stick in the middle of the screen.
    Joystick& MakeStick() {
        auto& rect = MakeRect(MakeCanvas(), CENTRE, {0, 0}, {200, 200}, "stick");
        return rect.GetSceneObject().AddComponent<Joystick>();
    }

    Vector2 Drag(Joystick& stick, Vector2 from, Vector2 offset) {
        Down(from);
        MoveTo(from + offset);
        // Read before the release, which sets the direction back to zero.
        const Vector2 direction = stick.Direction();
        Up(from + offset);
        return direction;
    }
};

void ExpectNear(Vector2 actual, Vector2 expected, const char* label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << label;
}

TEST_F(JoystickTest, AxesFollowTheDragWithDeadZoneAndRange) {
    const struct {
        const char* label;
        float deadZone;
        float handleRange;
        Vector2 offset;
        Vector2 expected;
    } cases[] = {
        {"half right", 0, 1, {50, 0}, {0.5f, 0}},
        {"down and left", 0, 1, {-30, -40}, {-0.3f, -0.4f}},
        {"beyond the rim is capped", 0, 1, {300, 400}, {0.6f, 0.8f}},
        {"inside the dead zone", 0.2f, 1, {15, 0}, {0, 0}},
        {"past the dead zone keeps the raw value", 0.2f, 1, {0, -60}, {0, -0.6f}},
        {"a longer range needs a longer drag", 0, 2, {100, 0}, {0.5f, 0}},
    };
    // The offset is divided by 100 × handleRange, so 100 at range 2 gives 0.5. The drag of (300,
    // 400) is 500 long and is cut to length 1, (0.6, 0.8). A drag of 15 gives 0.15, below the dead
    // zone of 0.2, and counts as zero; 0.6 passes without being rescaled.
    for (const auto& c : cases) {
        // Clears the previous case's stick, which would otherwise lie at the same place on the
        // screen.
        Scene().Clear();
        Joystick& stick = MakeStick();
        stick.deadZone = c.deadZone;
        stick.handleRange = c.handleRange;
        ExpectNear(Drag(stick, SCREEN_CENTRE, c.offset), c.expected, c.label);
        ExpectNear(stick.Direction(), {0, 0}, "released");
    }
}

TEST_F(JoystickTest, HandleFollowsAndReturnsOnRelease) {
    Joystick& stick = MakeStick();
    auto& handle = MakeRect(stick, CENTRE, {0, 0}, {40, 40}, "handle");
    stick.handle = &handle;
    Down(SCREEN_CENTRE);
    MoveTo(SCREEN_CENTRE + Vector2(50, 20));
    EXPECT_FLOAT_EQ(stick.Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(stick.Vertical(), 0.2f);
    // The handle moves by the drag offset itself, not by the normalised direction.
    ExpectNear(handle.AnchoredPosition(), {50, 20}, "dragged");
    Up(SCREEN_CENTRE + Vector2(50, 20));
    ExpectNear(handle.AnchoredPosition(), {0, 0}, "released");
}

TEST_F(JoystickTest, FixedStickIgnoresPressesOutsideWhileDynamicOneRecentres) {
    Joystick& stick = MakeStick();
    // The stick covers x 540 to 740 and y 260 to 460, so (100, 100) misses it.
    ExpectNear(Drag(stick, {100, 100}, {50, 0}), {0, 0}, "fixed, outside");
    stick.dynamic = true;
    Down({100, 100});
    // A dynamic stick moves its centre to the press, so the following move of 50 is measured from
    // there.
    EXPECT_EQ(stick.GetComponent<RectTransform>()->GetScreenRect().Center(), Vector2(100, 100));
    MoveTo({150, 100});
    ExpectNear(stick.Direction(), {0.5f, 0}, "dynamic, relative to the press");
}

TEST_F(JoystickTest, DisablingTheStickMidDragZeroesIt) {
    Joystick& stick = MakeStick();
    Down(SCREEN_CENTRE);
    MoveTo(SCREEN_CENTRE + Vector2(80, 0));
    EXPECT_FLOAT_EQ(stick.Horizontal(), 0.8f);
    // No release is sent, so the stick has to reset itself; otherwise it would keep reporting 0.8
    // after it disappears.
    stick.GetSceneObject().SetActive(false);
    ExpectNear(stick.Direction(), {0, 0}, "deactivated");
}

} // namespace

/*
 * Drives a HandPointer through taps, moves and releases and checks the two images below it. The
 * fixture builds the objects, adds the component and runs one step; the tests then send pointer
 * events and advance the clock, reading position, scale and alpha off the scene. The ripple and
 * the hand part ways on a tap: one stays where the tap was, the other follows the touch until
 * release.
 */
#include "flow/HandPointer.h"
#include "platform/ui/Image.h"
#include "support/UIFixture.h"

namespace {

using gatecrash::HandPointer;
using gatecrash::platform::Image;
using gatecrash::platform::SceneObject;
using gatecrash::platform::Vector2;
using gatecrash::platform::Vector3;

class HandPointerTest : public gatecrash::testing::UIFixture {
protected:
    HandPointer& MakePointer(bool editorOnly) {
        SceneObject& screen = Create("Screen");
        // The pointer object sits under a parent because a tap moves the ripple up to that parent.
        // The two images are created before the component, and nothing here assigns them to it;
        // the first test shows that it finds them itself.
        SceneObject& pointerObject = Create("HandPointer", &screen.GetTransform());
        ripple = &Create("Ripple", &pointerObject.GetTransform()).AddComponent<Image>();
        hand = &Create("Hand", &pointerObject.GetTransform()).AddComponent<Image>();
        auto& pointer = pointerObject.AddComponent<HandPointer>();
        pointer.editorOnly = editorOnly;
        Step();
        return pointer;
    }

    // Goes through the image, so it still finds the ripple after a tap has moved it out from under
    // the pointer object.
    SceneObject& RippleObject() const { return ripple->GetSceneObject(); }

    Image* ripple = nullptr;
    Image* hand = nullptr;
};

TEST_F(HandPointerTest, IsOffFromTheStartByDefault) {
    const HandPointer& pointer = MakePointer(true);
    EXPECT_FALSE(pointer.GetSceneObject().ActiveSelf());
    EXPECT_FALSE(RippleObject().ActiveSelf());
    EXPECT_FALSE(hand->IsEnabled());
    EXPECT_EQ(pointer.pointImg.Get(), ripple);
    EXPECT_EQ(pointer.handImg.Get(), hand);
}

TEST_F(HandPointerTest, ATapLeavesARippleThatGrowsHoldsAndFadesWhileTheHandFollows) {
    HandPointer& pointer = MakePointer(false);
    const Vector2 tap{300, 200};
    Down(tap);
    EXPECT_TRUE(hand->IsEnabled());
    EXPECT_TRUE(RippleObject().ActiveSelf());
    EXPECT_EQ(RippleObject().GetTransform().Parent(), pointer.GetTransform().Parent()) << "left behind";
    EXPECT_EQ(pointer.GetTransform().Position(), tap.ToVector3());

    MoveTo({400, 250});
    EXPECT_EQ(pointer.GetTransform().Position(), Vector3(400, 250, 0)) << "the hand follows the touch";
    EXPECT_EQ(RippleObject().GetTransform().Position(), tap.ToVector3()) << "the ripple stays at the tap";

    // Time since the tap runs 0.25, 0.45, 0.75 and 1.05 s: full size, still opaque, partly faded,
    // switched off.
    Advance(0.25f);
    EXPECT_NEAR(RippleObject().GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(ripple->color.a, 1.0f, 1e-4f);
    Advance(0.2f);
    EXPECT_NEAR(ripple->color.a, 1.0f, 1e-4f) << "holds a quarter second";
    Advance(0.3f);
    EXPECT_LT(ripple->color.a, 0.9f);
    EXPECT_TRUE(RippleObject().ActiveSelf());
    Advance(0.3f);
    EXPECT_FALSE(RippleObject().ActiveSelf());

    Up({400, 250});
    EXPECT_FALSE(hand->IsEnabled());
    MoveTo({500, 300});
    EXPECT_EQ(pointer.GetTransform().Position(), Vector3(400, 250, 0)) << "released, the hand stays";
}

TEST_F(HandPointerTest, ATapDuringARippleRestartsItFromHalfSize) {
    MakePointer(false);
    Down({300, 200});
    Up({300, 200});
    Advance(0.1f);
    Down({600, 400});
    EXPECT_EQ(RippleObject().GetTransform().Position(), Vector3(600, 400, 0));
    EXPECT_NEAR(RippleObject().GetTransform().LocalScale().x, 0.5f, 0.1f);
    // This is about 0.95 s after the first tap but 0.85 s after the second, so a leftover fade
    // would hide the ripple too early.
    Advance(0.85f);
    EXPECT_TRUE(RippleObject().ActiveSelf()) << "no fade-out of the old ripple is left running";
    Advance(0.3f);
    EXPECT_FALSE(RippleObject().ActiveSelf());
}

} // namespace

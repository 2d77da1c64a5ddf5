#include "platform/input/Input.h"
#include "support/UIFixture.h"

using namespace gatecrash::platform;

namespace {

class RectTransformTest : public gatecrash::testing::UIFixture {};

void ExpectRect(const Rect& actual, const Rect& expected, const char* label = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << label;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << label;
}

TEST_F(RectTransformTest, BottomRightAnchorStaysInTheCornerAtEveryScreenSize) {
    auto& corner = MakeRect(MakeCanvas(), {1, 0}, {-20, 20}, {100, 50});
    const struct {
        int width;
        int height;
        Rect expected;
    } cases[] = {{1280, 720, {1160, 20, 100, 50}}, {800, 600, {680, 20, 100, 50}}};
    for (const auto& c : cases) {
        Input::SetScreenSize(c.width, c.height);
        ExpectRect(corner.GetScreenRect(), c.expected);
        EXPECT_TRUE(corner.Contains({c.expected.x + 1, c.expected.y + 1}));
        EXPECT_FALSE(corner.Contains({c.expected.x - 1, c.expected.y + 1}));
        // The frame's layout pass moves the Transform too, for code that reads positions directly.
        Step();
        EXPECT_NEAR(corner.GetTransform().Position().x, static_cast<float>(c.width) - 20, 1e-3f);
    }
}

TEST_F(RectTransformTest, StretchedAnchorsNestedRectsAndCanvasScale) {
    auto& canvas = MakeCanvas();
    auto& panel = Create("panel", &canvas.GetTransform()).AddComponent<RectTransform>();
    panel.SetAnchorMin({0, 0});
    panel.SetAnchorMax({1, 1});
    panel.SetSizeDelta({-20, -40});                                  // 10 and 20 pixel margins
    auto& icon = MakeRect(panel, {0, 1}, {5, -5}, {30, 30}, "icon"); // top left of the panel
    ExpectRect(panel.GetScreenRect(), {10, 20, 1260, 680}, "panel");
    ExpectRect(icon.GetScreenRect(), {15, 665, 30, 30}, "icon");
    canvas.referenceResolution = {640, 360}; // the screen is twice the reference: everything doubles
    ExpectRect(panel.GetScreenRect(), {20, 40, 1240, 640}, "scaled panel");
    ExpectRect(icon.GetScreenRect(), {30, 610, 60, 60}, "scaled icon");
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    auto& badge = MakeRect(MakeCanvas(), {1, 1}, {-50, -50}, {40, 40});
    badge.GetTransform().SetPosition({100, 200, 0}); // as a tween of the world position does
    EXPECT_EQ(badge.AnchoredPosition(), Vector2(100 - 1280, 200 - 720));
    ExpectRect(badge.GetScreenRect(), {60, 160, 40, 40});
    Input::SetScreenSize(1000, 1000); // and the anchor keeps it relative to the corner
    ExpectRect(badge.GetScreenRect(), {60 - 280, 160 + 280, 40, 40});
    badge.SetAnchoredPosition({0, 0});
    ExpectRect(badge.GetScreenRect(), {960, 960, 40, 40});
}

TEST_F(RectTransformTest, ContainsFollowsRotationAndIgnoresZeroScale) {
    auto& square = MakeRect(MakeCanvas(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    EXPECT_TRUE(square.Contains({685, 405}));
    square.GetTransform().SetLocalEulerAngles({0, 0, 45});
    EXPECT_FALSE(square.Contains({685, 405})); // a corner of the unrotated square, outside the diamond
    EXPECT_TRUE(square.Contains({640, 405}));  // the diamond reaches 70 pixels up
    ExpectRect(square.GetWorldRect(), {640 - 70.7107f, 360 - 70.7107f, 141.4214f, 141.4214f});
    square.GetTransform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(square.Contains({640, 360}));
}

} // namespace

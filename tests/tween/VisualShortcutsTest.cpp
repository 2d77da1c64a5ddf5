/*
 * Applies the tween shortcuts to materials, graphics, cameras and UI rectangles, then reads the
 * animated fields back after the clock has moved. Each tween belongs to the component it animates,
 * so asking about or killing by that component finds it and leaves the others running.
 */
#include "TweenFixture.h"

#include "platform/camera/Camera.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenShortcutsVisuals.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/visuals/Material.h"

#include <memory>

namespace gatecrash::testing {
namespace {

using platform::Color;
using platform::Ease;
using platform::LoopType;
using platform::Tweens;
using platform::TweenShortcutsVisuals;
using platform::Vector2;

class VisualShortcutsTest : public TweenFixture {};

TEST_F(VisualShortcutsTest, MaterialColourFlashesAndComesBack) {
    auto material = std::make_shared<platform::Material>();
    material->color = Color(0.2f, 0.4f, 0.6f, 1);
    const Color own = material->color;
    // Four loops of 0.15 s end at 0.6 s, and an even number of yoyo loops finishes on the starting
    // colour.
    TweenShortcutsVisuals::MaterialColor(material, Color(1, 1, 1, 1), 0.15f).SetLoops(4, LoopType::Yoyo);
    Advance(0.1f);
    EXPECT_GT(material->color.r, own.r);
    Advance(0.6f);
    // Compared exactly: a flash must not leave the material slightly off its own colour.
    EXPECT_EQ(material->color, own);
}

TEST_F(VisualShortcutsTest, FadesKeepTheColourAndBelongToTheirGraphic) {
    auto& ripple = Create("ripple");
    auto& image = ripple.AddComponent<platform::Image>();
    auto& text = Create("label").AddComponent<platform::Text>();
    image.color = Color(1, 0, 0, 0.5f);
    TweenShortcutsVisuals::Fade(image, 1.0f, 0.25f);
    TweenShortcutsVisuals::GraphicColor(text, Color(0, 0, 1, 0), 1.0f).SetDelay(0.5f);
    Advance(0.3f);
    // Fade changes alpha only, so the red stays while 0.5 becomes 1.
    EXPECT_EQ(image.color, Color(1, 0, 0, 1));
    // Still within its 0.5 s delay, the tween already counts for its target, and the completing
    // kill takes it straight to the end colour.
    EXPECT_TRUE(Tweens::IsTweening(text));
    EXPECT_EQ(Tweens::Kill(text, true), 1);
    EXPECT_EQ(text.color, Color(0, 0, 1, 0));
}

TEST_F(VisualShortcutsTest, CameraFieldOfViewAndRectangles) {
    auto& camera = Create("camera").AddComponent<platform::Camera>();
    auto& marker = Create("marker").AddComponent<platform::RectTransform>();
    TweenShortcutsVisuals::FieldOfView(camera, 65.0f, 1.0f).SetEase(Ease::Linear);
    TweenShortcutsVisuals::SizeDelta(marker, {40, 20}, 1.0f);
    TweenShortcutsVisuals::Move(marker, {300, 200, 0}, 1.0f);
    Advance(0.5f);
    // Halfway to 65 along a linear ease, 62.5 means that the camera started from 60.
    EXPECT_NEAR(camera.fieldOfView, 62.5f, 1e-3f);
    // Both rectangle tweens are found through the marker; the camera's tween is not, and reaches
    // 65 below.
    EXPECT_EQ(Tweens::Kill(marker), 2);
    Step();
    // Taken after the kill, so any later change would mean that a killed tween still writes.
    const Vector2 size = marker.SizeDelta();
    Advance(1.0f);
    EXPECT_EQ(marker.SizeDelta(), size);
    EXPECT_EQ(camera.fieldOfView, 65.0f);

    TweenShortcutsVisuals::AnchoredPosition(marker, {10, -10}, 0.5f);
    Advance(0.6f);
    EXPECT_EQ(marker.AnchoredPosition(), Vector2(10, -10));
}

} // namespace
} // namespace gatecrash::testing

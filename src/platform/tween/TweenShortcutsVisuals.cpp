/*
 * Starts tweens on materials, UI graphics, cameras and rectangles, and returns the handle for
 * each. The component versions give ComponentTween::Bind the component, the end value, the
 * duration and a getter and setter that capture nothing, since both are handed the component on
 * each call. The material version goes straight to the current engine's To with closures that hold
 * the material themselves.
 */
#include "platform/tween/TweenShortcutsVisuals.h"

#include "platform/camera/Camera.h"
#include "platform/core/Transform.h"
#include "platform/tween/ComponentTween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/visuals/Material.h"

namespace gatecrash::platform {

Tween TweenShortcutsVisuals::MaterialColor(const std::shared_ptr<Material>& material, const Color& end,
                                           float duration) {
    // Both closures copy the shared pointer, so the material stays alive for as long as they do,
    // even if the caller drops its own reference.
    return TweenEngine::Get().To<Color>([material] { return material->color; },
                                        [material](const Color& value) { material->color = value; }, end,
                                        duration);
}

Tween TweenShortcutsVisuals::GraphicColor(Graphic& graphic, const Color& end, float duration) {
    return ComponentTween::Bind(
        graphic, end, duration, [](const Graphic& g) { return g.color; },
        [](Graphic& g, const Color& value) { g.color = value; });
}

// Tweens a single float, so a colour change made elsewhere while the fade runs keeps its red,
// green and blue.
Tween TweenShortcutsVisuals::Fade(Graphic& graphic, float alpha, float duration) {
    return ComponentTween::Bind(
        graphic, alpha, duration, [](const Graphic& g) { return g.color.a; },
        [](Graphic& g, float value) { g.color.a = value; });
}

Tween TweenShortcutsVisuals::FieldOfView(Camera& camera, float degrees, float duration) {
    return ComponentTween::Bind(
        camera, degrees, duration, [](const Camera& c) { return c.fieldOfView; },
        [](Camera& c, float value) { c.fieldOfView = value; });
}

Tween TweenShortcutsVisuals::SizeDelta(RectTransform& rect, const Vector2& end, float duration) {
    return ComponentTween::Bind(
        rect, end, duration, [](const RectTransform& r) { return r.SizeDelta(); },
        [](RectTransform& r, const Vector2& value) { r.SetSizeDelta(value); });
}

Tween TweenShortcutsVisuals::AnchoredPosition(RectTransform& rect, const Vector2& end, float duration) {
    return ComponentTween::Bind(
        rect, end, duration, [](const RectTransform& r) { return r.AnchoredPosition(); },
        [](RectTransform& r, const Vector2& value) { r.SetAnchoredPosition(value); });
}

// Bound to the rectangle rather than its Transform, so the rectangle is the target although the
// Transform's position is what changes.
Tween TweenShortcutsVisuals::Move(RectTransform& rect, const Vector3& end, float duration) {
    return ComponentTween::Bind(
        rect, end, duration, [](const RectTransform& r) { return r.GetTransform().Position(); },
        [](RectTransform& r, const Vector3& value) { r.GetTransform().SetPosition(value); });
}

} // namespace gatecrash::platform

#pragma once

#include "platform/tween/Tween.h"

#include <memory>

namespace gatecrash::platform {

class Camera;
class Graphic;
class Material;
class RectTransform;

// Tween shortcuts on materials, UI graphics (images, texts), cameras and UI rectangles. Each tween belongs to
// the component it animates and stops silently when that component is destroyed; a material tween holds its
// material and belongs to nothing unless given a target (e.g. its renderer).
class TweenShortcutsVisuals {
public:
    static Tween MaterialColor(const std::shared_ptr<Material>& material, const Color& end, float duration);
    static Tween GraphicColor(Graphic& graphic, const Color& end, float duration);
    // Opacity only; the colour channels stay as they are.
    static Tween Fade(Graphic& graphic, float alpha, float duration);
    static Tween FieldOfView(Camera& camera, float degrees, float duration);
    static Tween SizeDelta(RectTransform& rect, const Vector2& end, float duration);
    static Tween AnchoredPosition(RectTransform& rect, const Vector2& end, float duration);
    // World position of the rectangle's object (the anchored position follows), owned by the rectangle.
    static Tween Move(RectTransform& rect, const Vector3& end, float duration);
};

} // namespace gatecrash::platform

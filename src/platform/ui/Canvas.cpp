/*
 * Sizes and places root canvases so that one world unit is one screen pixel, and lists them in
 * drawing order. The scale factor drives the rest: Size divides the screen by it and Apply writes
 * it to the Transform. Placement is refreshed on creation and whenever LocalRect is asked for,
 * which is how a changed screen size takes effect.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace gatecrash::platform {
namespace {

const auto registration = ComponentRegistration<Canvas>("Canvas");

// The screen in pixels.
Vector2 ScreenSize(Engine& engine) {
    const InputSystem& screen = InputSystem::Install(engine);
    return {static_cast<float>(screen.ScreenWidth()), static_cast<float>(screen.ScreenHeight())};
}

} // namespace

std::vector<Canvas*> Canvas::RootCanvases(const Scene& scene) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : scene.FindObjectsOfType<Canvas>())
        if (canvas->IsEnabled() && canvas->IsRoot()) canvases.push_back(canvas);
    // Stability matters: canvases with equal sortingOrder keep the order in which the scene
    // returned them.
    std::ranges::stable_sort(canvases, {}, [](const Canvas* canvas) { return canvas->sortingOrder; });
    return canvases;
}

float Canvas::EffectiveScaleFactor() const {
    if (referenceResolution.x > 0 && referenceResolution.y > 0) {
        const Vector2 screen = ScreenSize(GetEngine());
        // Blending logarithms treats doubling and halving evenly. A 2000 x 500 screen with a 1000
        // x 500 reference gives 1 and 0; a match of 0.5 blends them to 0.5, a scale of about 1.41.
        const float logWidth = std::log2(screen.x / referenceResolution.x);
        const float logHeight = std::log2(screen.y / referenceResolution.y);
        return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
    }
    // Zero or negative factors fall back to 1, which keeps the division in Size valid.
    return scaleFactor > 0 ? scaleFactor : 1.0f;
}

Vector2 Canvas::Size() const {
    return ScreenSize(GetEngine()) / EffectiveScaleFactor();
}

Rect Canvas::LocalRect() const {
    Apply();
    const Vector2 size = Size();
    return {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
}

bool Canvas::IsRoot() const {
    // The walk starts at the parent, so the canvas does not find itself.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (t->GetSceneObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Apply() const {
    if (!IsRoot()) return;
    Transform& transform = GetTransform();
    const Vector3 centre = (ScreenSize(GetEngine()) * 0.5f).ToVector3();
    const float scale = EffectiveScaleFactor();
    // Each setter is called only on a real difference, so repeated calls leave an up-to-date
    // Transform untouched.
    if (!(transform.Position() == centre)) transform.SetPosition(centre);
    if (transform.Rotation() != Quaternion::Identity()) transform.SetRotation(Quaternion::Identity());
    if (!(transform.LocalScale() == Vector3(scale, scale, scale)))
        transform.SetLocalScale({scale, scale, scale});
}

void Canvas::OnCreate() {
    UISystem::Install(GetEngine());
    Apply();
}

void Canvas::Reflect(FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "sortingOrder", sortingOrder);
    Field(v, "referenceResolution", referenceResolution);
    Field(v, "matchWidthOrHeight", matchWidthOrHeight);
    Field(v, "scaleFactor", scaleFactor);
}

} // namespace gatecrash::platform

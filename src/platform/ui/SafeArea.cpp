/*
 * Converts the safe insets from pixels to the parent's units and writes a stretched layout into
 * the RectTransform, calling a setter only for a value that differs, so a settled layout needs no
 * setter calls.
 */
#include "platform/ui/SafeArea.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"

namespace gatecrash::platform {
namespace {

const auto registration = ComponentRegistration<SafeArea>("SafeArea");

} // namespace

void SafeArea::Apply() const {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const Transform* parent = GetTransform().Parent();
    const float scale = parent ? parent->LossyScale().x : 1.0f;
    const InputSystem::Insets& insets = InputSystem::Install(GetEngine()).SafeInsets();
    // At 2 pixels per unit a 60-pixel inset becomes 30 units; a scale of zero or below falls back
    // to one to one.
    const float perPixel = scale > 0 ? 1.0f / scale : 1.0f;
    const float left = insets.left * perPixel + margin;
    const float right = insets.right * perPixel + margin;
    const float bottom = insets.bottom * perPixel + margin;
    const float top = insets.top * perPixel + margin;
    const Vector2 stretched[] = {{0, 0}, {1, 1}, {0.5f, 0.5f}};
    if (!(rect->AnchorMin() == stretched[0])) rect->SetAnchorMin(stretched[0]);
    if (!(rect->AnchorMax() == stretched[1])) rect->SetAnchorMax(stretched[1]);
    if (!(rect->Pivot() == stretched[2])) rect->SetPivot(stretched[2]);
    // With the pivot in the middle, unequal insets also move the centre: left 30 and right 10 give
    // a size change of -40 and an offset of 10.
    const Vector2 size{-(left + right), -(bottom + top)};
    const Vector2 position{0.5f * (left - right), 0.5f * (bottom - top)};
    if (!(rect->SizeDelta() == size)) rect->SetSizeDelta(size);
    if (!(rect->AnchoredPosition() == position)) rect->SetAnchoredPosition(position);
}

void SafeArea::Reflect(FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "margin", margin);
}

} // namespace gatecrash::platform

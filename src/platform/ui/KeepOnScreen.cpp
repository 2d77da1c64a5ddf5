/*
 * Measures the rectangle in world space, finds a separate shift for each axis and moves the
 * Transform by both at once, leaving the RectTransform to turn that move into an anchored position
 * at its next sync.
 */
#include "platform/ui/KeepOnScreen.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"

namespace gatecrash::platform {
namespace {

const auto registration = ComponentRegistration<KeepOnScreen>("KeepOnScreen");

// How far [low, high] must move to lie within [min, max]; centred when it cannot.
float Shift(float low, float high, float min, float max) {
    // The oversized case must come first, or a span past both ends would be pushed to one side. A
    // span of 0 to 120 within 0 to 100 moves by 50 - 60 = -10 and overhangs each end by 10.
    if (high - low > max - min) return 0.5f * (min + max) - 0.5f * (low + high);
    if (low < min) return min - low;
    if (high > max) return max - high;
    return 0;
}

} // namespace

void KeepOnScreen::Apply() {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const InputSystem& screen = InputSystem::Install(GetEngine());
    const InputSystem::Insets& insets = screen.SafeInsets();
    const Rect r = rect->GetWorldRect();
    const float dx = Shift(r.x, r.XMax(), insets.left + margin,
                           static_cast<float>(screen.ScreenWidth()) - insets.right - margin);
    const float dy = Shift(r.y, r.YMax(), insets.bottom + margin,
                           static_cast<float>(screen.ScreenHeight()) - insets.top - margin);
    // A rectangle that already fits leaves the Transform untouched.
    if (dx == 0 && dy == 0) return;
    Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + Vector3(dx, dy, 0));
}

void KeepOnScreen::Reflect(FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "margin", margin);
}

} // namespace gatecrash::platform

/*
 * Turns pointer events on a rectangle into a two-axis deflection kept in input. A press or drag
 * recomputes it from the pointer's offset to the rectangle's centre, and a release zeroes it, so
 * callers can poll the last result between events. The handle is placed from the same input, which
 * keeps the picture and the axes in agreement.
 */
#include "platform/ui/Joystick.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace gatecrash::platform {
namespace {

const auto registration = ComponentRegistration<Joystick>("Joystick");

} // namespace

bool Joystick::Handles(EventTriggerType type) const {
    return type == EventTriggerType::PointerDown || type == EventTriggerType::PointerUp ||
           type == EventTriggerType::Drag;
}

void Joystick::OnPointerEvent(EventTriggerType type, const PointerEventData& data) {
    switch (type) {
    case EventTriggerType::PointerDown:
        // The centre has to move before Drive measures from it.
        if (dynamic) MoveCentreTo(data.position);
        Drive(data.position);
        break;
    case EventTriggerType::Drag:
        Drive(data.position);
        break;
    case EventTriggerType::PointerUp:
        Release();
        break;
    default:
        break;
    }
}

void Joystick::MoveCentreTo(const Vector2& screenPoint) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    Transform& transform = GetTransform();
    // Shifting by the difference, not setting the position to the point, works for any pivot,
    // because the position is the pivot's and not the centre's.
    transform.SetPosition(transform.Position() + (screenPoint - rect->GetScreenRect().Center()).ToVector3());
}

void Joystick::Drive(const Vector2& screenPoint) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const Rect screen = rect->GetScreenRect();
    const Vector2 reach = screen.Size() * (0.5f * handleRange);
    // Written as a negation so that NaN is rejected too, along with a zero reach that would be
    // divided by below.
    if (!(reach.x > 0 && reach.y > 0)) {
        Release();
        return;
    }
    const Vector2 offset = screenPoint - screen.Center();
    const Vector2 raw(offset.x / reach.x, offset.y / reach.y);
    const float length = raw.Magnitude();
    // With a deadZone of 0.2, a length of 0.1 gives zero, 0.5 passes unchanged and 2 is scaled
    // back to 1.
    input = length <= deadZone ? Vector2::Zero() : (length > 1 ? raw / length : raw);
    if (handle) {
        // The handle is placed in canvas units, so its travel comes from the local size and not
        // the size in screen pixels.
        const Vector2 localReach = rect->GetLocalRect().Size() * (0.5f * handleRange);
        handle->SetAnchoredPosition({input.x * localReach.x, input.y * localReach.y});
    }
}

void Joystick::Release() {
    input = Vector2::Zero();
    if (handle) handle->SetAnchoredPosition(Vector2::Zero());
}

void Joystick::Reflect(FieldVisitor& v) {
    PointerHandler::Reflect(v);
    Field(v, "handleRange", handleRange);
    Field(v, "deadZone", deadZone);
    Field(v, "dynamic", dynamic);
    Field(v, "handle", handle);
}

} // namespace gatecrash::platform

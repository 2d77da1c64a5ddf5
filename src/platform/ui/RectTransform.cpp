/*
 * Computes a UI rectangle from its parent's and keeps the Transform's local position and the
 * anchored position in step. Setters sync before and after changing a field, while the world-space
 * queries sync the parents first. Sync compares the Transform's version with the one stored at the
 * last sync to decide which side gives way. An object with its own root canvas takes its rectangle
 * from that canvas instead.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace gatecrash::platform {
namespace {

const auto registration = ComponentRegistration<RectTransform>("RectTransform");

} // namespace

// Assign syncs before the write, so a direct Transform move is read against the old anchors, and
// again afterwards, so the new value reaches the Transform.
void RectTransform::SetAnchorMin(const Vector2& value) {
    Assign(anchorMin, value);
}
void RectTransform::SetAnchorMax(const Vector2& value) {
    Assign(anchorMax, value);
}
void RectTransform::SetAnchoredPosition(const Vector2& value) {
    Assign(anchoredPosition, value);
}
void RectTransform::SetSizeDelta(const Vector2& value) {
    Assign(sizeDelta, value);
}
void RectTransform::SetPivot(const Vector2& value) {
    Assign(pivot, value);
}

Vector2 RectTransform::AnchoredPosition() const {
    // Takes in a Transform move made since the last sync, which the stored field does not show
    // yet.
    Sync();
    return anchoredPosition;
}

Canvas* RectTransform::OwnRootCanvas() const {
    Canvas* canvas = GetComponent<Canvas>();
    return canvas && canvas->IsRoot() ? canvas : nullptr;
}

Rect RectTransform::ParentRect() const {
    if (const Transform* parent = GetTransform().Parent()) {
        const SceneObject& object = parent->GetSceneObject();
        if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRoot())
            return canvas->LocalRect();
        if (const RectTransform* rect = object.GetComponent<RectTransform>()) return rect->GetLocalRect();
    }
    // Outside any canvas the screen is the parent.
    const InputSystem& screen = InputSystem::Install(GetEngine());
    return {0.0f, 0.0f, static_cast<float>(screen.ScreenWidth()), static_cast<float>(screen.ScreenHeight())};
}

// The reference point lies between the anchors at the pivot's fraction. For a parent running from
// -100 to 100, anchors 0 and 1 and a pivot of 0.25, it is -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    return {parent.x + parent.width * Mathf::LerpUnclamped(anchorMin.x, anchorMax.x, pivot.x),
            parent.y + parent.height * Mathf::LerpUnclamped(anchorMin.y, anchorMax.y, pivot.y)};
}

Rect RectTransform::GetLocalRect() const {
    if (const Canvas* canvas = OwnRootCanvas()) return canvas->LocalRect();
    const Rect parent = ParentRect();
    // A parent 200 wide with anchors 0.25 and 0.75 and a sizeDelta of 10 gives 200 * 0.5 + 10 =
    // 110; with a pivot of 0.5 the left edge is then at -55.
    const Vector2 size{parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                       parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::Sync() const {
    Transform& transform = GetTransform();
    if (const Canvas* canvas = OwnRootCanvas()) {
        canvas->Apply();
    } else {
        const Vector2 reference = AnchorReference(ParentRect());
        const Vector3 local = transform.LocalPosition();
        if (synced && transform.Version() != syncedVersion)
            anchoredPosition = {local.x - reference.x, local.y - reference.y};
        // The local z is carried over, since the rectangle places only x and y.
        const Vector3 wanted(reference.x + anchoredPosition.x, reference.y + anchoredPosition.y, local.z);
        if (!(wanted == local)) transform.SetLocalPosition(wanted);
    }
    synced = true;
    // Read after the write above, so that this method's own move is not taken for one made by
    // other code at the next sync.
    syncedVersion = transform.Version();
}

// Recursion makes the outermost rectangle sync first; the chain ends at the first parent that has
// no RectTransform.
void RectTransform::SyncChain() const {
    if (const Transform* parent = GetTransform().Parent())
        if (const RectTransform* rect = parent->GetSceneObject().GetComponent<RectTransform>())
            rect->SyncChain();
    Sync();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    SyncChain();
    const Rect r = GetLocalRect();
    const Transform& transform = GetTransform();
    return {transform.TransformPoint({r.x, r.y, 0.0f}), transform.TransformPoint({r.x, r.YMax(), 0.0f}),
            transform.TransformPoint({r.XMax(), r.YMax(), 0.0f}),
            transform.TransformPoint({r.XMax(), r.y, 0.0f})};
}

Rect RectTransform::GetWorldRect() const {
    const std::array<Vector3, 4> corners = GetWorldCorners();
    Vector2 low = Vector2::FromVector3(corners[0]);
    Vector2 high = low;
    // All four corners are compared because rotation can make any of them the extreme one.
    for (const Vector3& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool RectTransform::Contains(const Vector2& screenPoint) const {
    SyncChain();
    const Transform& transform = GetTransform();
    const Vector3 scale = transform.LossyScale();
    // A zero scale has no inverse, so the point could not be brought into local space.
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    const Vector3 local = transform.InverseTransformPoint(screenPoint.ToVector3());
    return GetLocalRect().Contains(Vector2::FromVector3(local));
}

// Syncing first lets a visitor see the anchored position of a Transform that was moved directly.
void RectTransform::Reflect(FieldVisitor& v) {
    // Before the first sync the fields are still being filled from data and are the truth.
    if (synced) Sync();
    Component::Reflect(v);
    Field(v, "anchorMin", anchorMin);
    Field(v, "anchorMax", anchorMax);
    Field(v, "anchoredPosition", anchoredPosition);
    Field(v, "sizeDelta", sizeDelta);
    Field(v, "pivot", pivot);
}

} // namespace gatecrash::platform

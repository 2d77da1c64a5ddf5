#pragma once

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <array>
#include <cstdint>

namespace gatecrash::platform {

class Canvas;

// Places a UI object inside its parent's rectangle: the anchors are fractions of the parent rect, the
// anchored position is the pivot's offset from the anchor point, and the size is the anchors' span plus
// sizeDelta. Rotation and scale are the Transform's.
//
// UI world space is screen pixels (origin bottom left, z = 0): a root canvas sits at the screen centre,
// scaled by its scale factor, so world positions of UI objects are screen positions. The rectangle drives the
// Transform's local position; code may also move the Transform directly (tweens, Transform::SetPosition), and
// the anchored position follows.
class RectTransform : public Component {
public:
    Vector2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(const Vector2& value);
    Vector2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(const Vector2& value);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& value);
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(const Vector2& value);
    Vector2 Pivot() const { return pivot; }
    void SetPivot(const Vector2& value);

    // The rectangle in its own local space, relative to the pivot, in canvas units.
    Rect GetLocalRect() const;
    // Bottom left, top left, top right, bottom right, in world space.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The bounding box of the world corners.
    Rect GetWorldRect() const;
    // Overlay canvases put UI world space on the screen, so this is the world rect.
    Rect GetScreenRect() const { return GetWorldRect(); }
    // Rotation-aware test of a screen point against the rectangle; never true for a zero-scaled object.
    bool Contains(const Vector2& screenPoint) const;

    void OnCreate() override { SyncChain(); }
    void OnAfterUpdate() override { Sync(); }
    void Reflect(FieldVisitor& visitor) override;

private:
    // Brings the Transform and the anchored position into agreement: a Transform moved by code since the last
    // sync sets the anchored position; otherwise the anchored position (and the parent's size) sets the
    // Transform. The first sync always takes the anchored position, as scene data gives it.
    void Sync() const;
    // Syncs the parents first, so world positions are current.
    void SyncChain() const;
    Rect ParentRect() const;
    Vector2 AnchorReference(const Rect& parent) const;
    Canvas* OwnRootCanvas() const;
    template <class T> void Assign(T& field, const T& value) {
        Sync();
        field = value;
        Sync();
    }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    mutable Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};
    mutable bool synced = false;
    mutable std::uint64_t syncedVersion = 0;
};

} // namespace gatecrash::platform

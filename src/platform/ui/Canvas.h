#pragma once

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

#include <vector>

namespace gatecrash::platform {

class Scene;

// A screen-space overlay: the root of a UI tree, drawn over the 3D view and hit-tested front to back (higher
// sortingOrder in front, then later canvases). A root canvas places its object at the screen centre with the
// scale factor; its rect is the screen in canvas units.
//
// With a reference resolution the scale follows the screen: 2 ^ lerp(log2(width / reference width),
// log2(height / reference height), matchWidthOrHeight). Without one, scaleFactor is used as it is.
class Canvas : public Component {
public:
    // The scene's enabled root canvases, back to front: by sortingOrder, then creation order.
    static std::vector<Canvas*> RootCanvases(const Scene& scene);

    int sortingOrder = 0;
    Vector2 referenceResolution;
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;

    // Screen pixels per canvas unit.
    float EffectiveScaleFactor() const;
    // The screen in canvas units.
    Vector2 Size() const;
    // The canvas rect about its centre, in its own local space; brings the canvas's placement up to date.
    Rect LocalRect() const;
    // A canvas inside another canvas is laid out like any other UI object.
    bool IsRoot() const;
    // Places a root canvas's object for the current screen.
    void Apply() const;

    void OnCreate() override;
    void Reflect(FieldVisitor& visitor) override;
};

} // namespace gatecrash::platform

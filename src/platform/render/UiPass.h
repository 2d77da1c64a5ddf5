#pragma once

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/RenderStats.h"

namespace gatecrash::platform {

class Image;
class RectTransform;
class RenderDevice;
class Scene;
class SceneObject;
class Text;
class UIParticle;

// The screen-space canvases over the 3D view, in the order the UI hit-tests them reversed: lower
// sortingOrder first, then earlier canvases, each depth first, so what is in front for a press is drawn last.
class UiPass {
public:
    explicit UiPass(RenderDevice& device) : device(device) {}

    void Draw(Scene& scene, int screenWidth, int screenHeight, RenderStats& stats);

private:
    // Where a rect's graphics go: its local rect and the matrix that carries it onto the screen.
    struct Placement {
        Rect local;
        Matrix4x4 world;
    };

    void DrawTree(SceneObject& object);
    void DrawObject(SceneObject& object);
    // Image and text are laid out once; an outline draws copies of them.
    void DrawGraphics(const SceneObject& object, const RectTransform& rect);
    // The outline's copies go first, behind the graphic.
    template <class DrawFn>
    void WithOutline(const SceneObject& object, const Color& graphicColor, DrawFn draw);
    void DrawImage(const SceneObject& object, const Image& image, const Placement& placement);
    void DrawText(const SceneObject& object, const Text& text, const Placement& placement);
    void DrawParticles(const UIParticle& particles);

    RenderDevice& device;
};

} // namespace gatecrash::platform

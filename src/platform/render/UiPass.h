#pragma once

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/render/RenderStats.h"

namespace gatecrash::platform {

class Image;
class Outline;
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
    void DrawTree(SceneObject& object);
    void DrawObject(SceneObject& object);
    // The outline's copies go first, behind the graphic.
    template <class DrawFn>
    void WithOutline(const SceneObject& object, const Color& graphicColor, DrawFn draw);
    void DrawImage(const Image& image, const RectTransform& rect, const Color& color, const Vector2& offset);
    void DrawText(const Text& text, const RectTransform& rect, const Color& color, const Vector2& offset);
    void DrawParticles(const UIParticle& particles);

    RenderDevice& device;
};

} // namespace gatecrash::platform

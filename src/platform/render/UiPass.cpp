/*
 * Draws the UI as one ordered stream of quads. Draw sets the GL state, opens the quad batch with a
 * pixel projection and walks each root canvas depth first; DrawObject turns an object's image,
 * text and particles into quads, and the final flush sends what is pending. Depth testing is off,
 * so the order of submission alone decides what covers what.
 */
#include "platform/render/UiPass.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderMath.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIParticle.h"
#include "platform/visuals/Sprite.h"

#include <vector>

namespace gatecrash::platform {
namespace {

// Reach of the projection in front of and behind the screen plane; quads pushed further out in z
// are clipped.
constexpr float UI_DEPTH = 1;

struct SpriteUv {
    Vector2 min{0, 0};
    Vector2 max{1, 1};
};

// Without a sprite or its texture, the full 0 to 1 range is used, which suits the plain white
// texture drawn in that case.
SpriteUv UvOf(const Sprite* sprite) {
    if (!sprite || !sprite->texture) return {};
    return {sprite->UvMin(), sprite->UvMax()};
}

} // namespace

void UiPass::Draw(Scene& scene, int screenWidth, int screenHeight, RenderStats& stats) {
    const std::vector<Canvas*> canvases = Canvas::RootCanvases(scene);
    // Leaves before touching GL state or the statistics.
    if (canvases.empty()) return;

    const GlFunctions& gl = device.gl;
    gl.disable(GL_DEPTH_TEST);
    // Mirrored or turned rects reverse their winding and would vanish with culling on.
    gl.disable(GL_CULL_FACE);
    gl.enable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    gl.blendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // One unit is one pixel, with the origin at the bottom left.
    device.quads.Begin(Matrix4x4::Ortho(0, static_cast<float>(screenWidth), 0,
                                        static_cast<float>(screenHeight), -UI_DEPTH, UI_DEPTH));
    for (Canvas* canvas : canvases) {
        canvas->Apply();
        DrawTree(canvas->GetSceneObject());
    }
    device.quads.Flush();
    // Read after the flush, so that the last batch can be counted.
    stats.drawCalls += device.quads.DrawCalls();
}

// A parent is drawn before its children and so lies behind them. An inactive object ends the walk
// for its whole subtree.
void UiPass::DrawTree(SceneObject& object) {
    if (!object.ActiveInHierarchy()) return;
    DrawObject(object);
    for (Transform* child : object.GetTransform().Children())
        DrawTree(child->GetSceneObject());
}

void UiPass::DrawObject(SceneObject& object) {
    // Images and texts need a RectTransform to be drawn; particles do with the object's plain
    // transform.
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) DrawGraphics(object, *rect);
    if (const UIParticle* particles = object.GetComponent<UIParticle>(); particles && particles->IsEnabled())
        DrawParticles(*particles);
}

void UiPass::DrawGraphics(const SceneObject& object, const RectTransform& rect) {
    const Image* image = object.GetComponent<Image>();
    const Text* text = object.GetComponent<Text>();
    const bool drawImage = image && image->IsEnabled() && image->FillAmount() > 0;
    const bool drawText = text && text->IsEnabled() && !text->text.empty();
    if (!drawImage && !drawText) return;
    rect.GetWorldCorners(); // brings the layout up to date for the current screen
    // Taken after the layout update above, so rect and matrix belong together. Image and text
    // share them, with the text on top.
    const Placement placement{rect.GetLocalRect(), rect.GetTransform().LocalToWorldMatrix()};
    if (drawImage) DrawImage(object, *image, placement);
    if (drawText) DrawText(object, *text, placement);
}

// Calls draw four times for an enabled outline, then once for the graphic itself. A distance of
// (2, -2) gives copies at all four corners (±2, ±2), so the signs of effectDistance do not matter.
// The callback must only append quads, since their order does the layering.
template <class DrawFn>
void UiPass::WithOutline(const SceneObject& object, const Color& graphicColor, DrawFn draw) {
    if (const Outline* outline = object.GetComponent<Outline>(); outline && outline->IsEnabled()) {
        Color color = outline->effectColor;
        // Lets the outline fade with its graphic: 0.5 on an outline of 0.5 leaves 0.25.
        if (outline->useGraphicAlpha) color.a *= graphicColor.a;
        const Vector2 d = outline->effectDistance;
        for (const Vector2& offset :
             {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)})
            draw(color, offset);
    }
    draw(graphicColor, Vector2::Zero());
}

void UiPass::DrawImage(const SceneObject& object, const Image& image, const Placement& placement) {
    const float fill = image.FillAmount();
    const Rect& local = placement.local;
    // A round image ignores its sprite and shows the whole disc texture.
    const SpriteUv uv = image.round ? SpriteUv{} : UvOf(image.sprite.get());
    // The fill cuts from the right. The texture range shrinks with the quad, so the picture is
    // cropped and not squeezed: u from 0.5 to 1 at a fill of 0.25 ends at 0.625.
    const Vector2 uvMax{uv.min.x + (uv.max.x - uv.min.x) * fill, uv.max.y};
    // A missing sprite passes null, which yields white and so a plain rectangle in the image's
    // colour.
    const GLuint texture = image.round ? device.textures.Disc()
                                       : device.textures.Get(image.sprite ? image.sprite->texture : nullptr);
    WithOutline(object, image.color, [&](const Color& color, const Vector2& offset) {
        const float x = local.x + offset.x;
        const float y = local.y + offset.y;
        device.quads.Add(texture, false,
                         RenderMath::Corners(placement.world, x, y, x + local.width * fill, y + local.height),
                         uv.min, uvMax, color);
    });
}

void UiPass::DrawText(const SceneObject& object, const Text& text, const Placement& placement) {
    float size = static_cast<float>(text.fontSize);
    // The fit is measured without wrapping, so long text shrinks to its box before Layout gets to
    // break lines.
    if (text.bestFit) size = TextLayout::FitSize(device.font, text.text, size, placement.local);
    const auto glyphs =
        TextLayout::Layout(device.font, text.text, size, text.alignment, placement.local, true);
    WithOutline(object, text.color, [&](const Color& color, const Vector2& offset) {
        device.AddText(placement.world, glyphs, color, offset);
    });
}

// Particle positions and sizes are in the object's local space, so the matrix scales and turns the
// squares along with the object.
void UiPass::DrawParticles(const UIParticle& particles) {
    const Matrix4x4 world = particles.GetTransform().LocalToWorldMatrix();
    for (const UIParticle::Particle& particle : particles.Particles()) {
        const float half = particle.size * 0.5f;
        const Vector2 p = particle.position;
        device.quads.Add(device.textures.Spot(), false,
                         RenderMath::Corners(world, p.x - half, p.y - half, p.x + half, p.y + half),
                         Vector2::Zero(), Vector2::One(), particle.color);
    }
}

} // namespace gatecrash::platform

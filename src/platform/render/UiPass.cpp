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
#include "platform/visuals/Texture2D.h"

#include <algorithm>

namespace gatecrash::platform {
namespace {

constexpr float UI_DEPTH = 1;

struct SpriteUv {
    Vector2 min{0, 0};
    Vector2 max{1, 1};
};

SpriteUv UvOf(const Sprite* sprite) {
    if (!sprite || !sprite->texture) return {};
    const float width = static_cast<float>(sprite->texture->Width());
    const float height = static_cast<float>(sprite->texture->Height());
    return {{sprite->rect.x / width, sprite->rect.y / height},
            {sprite->rect.XMax() / width, sprite->rect.YMax() / height}};
}

} // namespace

void UiPass::Draw(Scene& scene, int screenWidth, int screenHeight, RenderStats& stats) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : scene.FindObjectsOfType<Canvas>())
        if (canvas->IsEnabled() && canvas->IsRoot()) canvases.push_back(canvas);
    if (canvases.empty()) return;
    std::ranges::stable_sort(canvases, {}, [](const Canvas* canvas) { return canvas->sortingOrder; });

    const GlFunctions& gl = device.gl;
    gl.disable(GL_DEPTH_TEST);
    gl.disable(GL_CULL_FACE);
    gl.enable(GL_BLEND);
    gl.blendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    device.quads.Begin(Matrix4x4::Ortho(0, static_cast<float>(screenWidth), 0,
                                        static_cast<float>(screenHeight), -UI_DEPTH, UI_DEPTH));
    for (Canvas* canvas : canvases) {
        canvas->Apply();
        DrawTree(canvas->GetSceneObject());
    }
    device.quads.Flush();
    stats.drawCalls += device.quads.DrawCalls();
}

void UiPass::DrawTree(SceneObject& object) {
    if (!object.ActiveInHierarchy()) return;
    DrawObject(object);
    for (Transform* child : object.GetTransform().Children())
        DrawTree(child->GetSceneObject());
}

void UiPass::DrawObject(SceneObject& object) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect) {
        if (const Image* image = object.GetComponent<Image>(); image && image->IsEnabled())
            WithOutline(object, image->color, [&](const Color& color, const Vector2& offset) {
                DrawImage(*image, *rect, color, offset);
            });
        if (const Text* text = object.GetComponent<Text>(); text && text->IsEnabled() && !text->text.empty())
            WithOutline(object, text->color, [&](const Color& color, const Vector2& offset) {
                DrawText(*text, *rect, color, offset);
            });
    }
    if (const UIParticle* particles = object.GetComponent<UIParticle>(); particles && particles->IsEnabled())
        DrawParticles(*particles);
}

template <class DrawFn>
void UiPass::WithOutline(const SceneObject& object, const Color& graphicColor, DrawFn draw) {
    if (const Outline* outline = object.GetComponent<Outline>(); outline && outline->IsEnabled()) {
        Color color = outline->effectColor;
        if (outline->useGraphicAlpha) color.a *= graphicColor.a;
        const Vector2 d = outline->effectDistance;
        for (const Vector2& offset :
             {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)})
            draw(color, offset);
    }
    draw(graphicColor, Vector2::Zero());
}

void UiPass::DrawImage(const Image& image, const RectTransform& rect, const Color& color,
                       const Vector2& offset) {
    const float fill = image.FillAmount();
    if (fill <= 0) return;
    rect.GetWorldCorners(); // brings the layout up to date for the current screen
    const Rect local = rect.GetLocalRect();
    const Matrix4x4 world = RenderMath::WorldMatrix(rect.GetTransform());
    const float x = local.x + offset.x;
    const float y = local.y + offset.y;
    const SpriteUv uv = UvOf(image.sprite.get());
    const Vector2 uvMax{uv.min.x + (uv.max.x - uv.min.x) * fill, uv.max.y};
    device.quads.Add(device.textures.Get(image.sprite ? image.sprite->texture : nullptr), false,
                     RenderMath::Corners(world, x, y, x + local.width * fill, y + local.height), uv.min,
                     uvMax, color);
}

void UiPass::DrawText(const Text& text, const RectTransform& rect, const Color& color,
                      const Vector2& offset) {
    rect.GetWorldCorners();
    const auto glyphs = TextLayout::Layout(device.font, text.text, static_cast<float>(text.fontSize),
                                           text.alignment, rect.GetLocalRect(), true);
    device.AddText(RenderMath::WorldMatrix(rect.GetTransform()), glyphs, color, offset);
}

void UiPass::DrawParticles(const UIParticle& particles) {
    const Matrix4x4 world = RenderMath::WorldMatrix(particles.GetTransform());
    for (const UIParticle::Particle& particle : particles.Particles()) {
        const float half = particle.size * 0.5f;
        const Vector2 p = particle.position;
        device.quads.Add(device.textures.Spot(), false,
                         RenderMath::Corners(world, p.x - half, p.y - half, p.x + half, p.y + half),
                         Vector2::Zero(), Vector2::One(), particle.color);
    }
}

} // namespace gatecrash::platform

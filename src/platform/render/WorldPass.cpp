/*
 * Draws the 3D view of one camera: opaque meshes, then spline meshes, then blended sprites, labels
 * and particles. CollectMeshes culls and sorts into meshDraws, which DrawMeshes turns into
 * instanced runs; CollectBlended fills a list that DrawBlended sends to the quad batch from far to
 * near. The steps hand data on through member vectors, so their order in Draw matters: splines
 * must be found before meshes are collected, and opaque depth must be written before the blended
 * quads test against it. The lists point into the scene, which must not change during Draw.
 */
#include "platform/render/WorldPass.h"

#include "platform/camera/Camera.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Frustum.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderMath.h"
#include "platform/spline/SplineMesh.h"
#include "platform/visuals/Light.h"
#include "platform/visuals/MeshRenderer.h"
#include "platform/visuals/RenderSettings.h"
#include "platform/visuals/Sprite.h"
#include "platform/visuals/SpriteRenderer.h"
#include "platform/visuals/TextLabel3D.h"

#include <algorithm>
#include <bit>
#include <tuple>

namespace gatecrash::platform {
namespace {

// Must match MAX_LIGHTS in LIT_FRAGMENT, which sizes the uniform arrays.
constexpr int MAX_LIGHTS = 4;
// A scene without any light is lit by a white sun from above and behind the left shoulder.
constexpr Vector3 DEFAULT_SUN_EULER{50.0f, -30.0f, 0.0f};
// The fragment shader divides by a point light's range, so the range is kept above zero.
constexpr float MIN_RANGE = 0.001f;
// Triangles a frame hands the GL between waits for it. llvmpipe bins every triangle it is given and runs
// ahead of its drawing threads, so a crowd that comes into view all at once would hold hundreds of megabytes.
constexpr long FINISH_TRIANGLES = 100000;

// Lives until the program ends, so the draw list can hold its address.
const Material& DefaultMaterial() {
    static const Material material;
    return material;
}

// Accepts null, as a spline's object may have no MeshRenderer.
const Material& MaterialOf(const MeshRenderer* renderer) {
    return renderer && renderer->sharedMaterial ? *renderer->sharedMaterial : DefaultMaterial();
}

// Culling and drawing both go through this, so they agree on where a particle is.
Vector3 ParticleWorldPosition(const ParticleSystem& system, const Particle& particle) {
    return system.main.simulationSpace == ParticleSystemSimulationSpace::World
               ? particle.position
               : system.GetTransform().TransformPoint(particle.position);
}

// Needs at least one particle, which CollectBlended checks first. The box starts at a particle
// because one started at the origin would stretch to include it.
Bounds ParticleBounds(const ParticleSystem& system) {
    Bounds box(ParticleWorldPosition(system, system.Particles().front()), Vector3::Zero());
    float largest = 0;
    for (const Particle& particle : system.Particles()) {
        box.Encapsulate(ParticleWorldPosition(system, particle));
        largest = std::max(largest, particle.size);
    }
    box.extents += Vector3::One() * (largest * 0.5f);
    return box;
}

// Labels are culled by a box sure to hold them: no line is longer than its characters at one line height.
Bounds LabelBounds(const TextLabel3D& label) {
    const Vector3 scale = label.GetTransform().LossyScale();
    // The length is in UTF-8 bytes, which is at least the number of characters, so the estimate
    // errs on the large side. Using the largest scale axis keeps it independent of the label's
    // rotation.
    const float reach = label.LineHeight() * static_cast<float>(label.text.size() + 1) *
                        std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return Bounds(label.GetTransform().Position(), Vector3::One() * (2.0f * reach));
}

struct SpriteQuad {
    std::array<Vector3, 4> corners;
    Vector2 uvMin;
    Vector2 uvMax;
};

// Requires HasSprite, since the sprite is dereferenced and its pixelsPerUnit is a divisor. Used
// for both culling and drawing.
SpriteQuad SpriteCorners(const SpriteRenderer& renderer) {
    const Sprite& sprite = *renderer.sprite;
    const Vector2 size = sprite.rect.Size() / sprite.pixelsPerUnit;
    // Places the pivot at the object's origin: a 2 by 1 sprite with pivot (0.5, 0) starts at (-1,
    // 0).
    const Vector2 low{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y};
    const Matrix4x4 world = renderer.GetTransform().LocalToWorldMatrix();
    Vector2 uvMin = sprite.UvMin();
    Vector2 uvMax = sprite.UvMax();
    // Flipping swaps texture coordinates and leaves the corners alone, so the bounds do not move.
    if (renderer.flipX) std::swap(uvMin.x, uvMax.x);
    if (renderer.flipY) std::swap(uvMin.y, uvMax.y);
    return {RenderMath::Corners(world, low.x, low.y, low.x + size.x, low.y + size.y), uvMin, uvMax};
}

// Screen pixels covered by one unit: at distance 1 for a perspective camera, at any distance for
// an orthographic one. A vertical projection scale of 2 with the viewport's top at pixel 1080
// gives 2 * 0.5 * 1080 = 1080.
float PixelsPerUnit(const Camera& camera) {
    return camera.ProjectionMatrix()(1, 1) * 0.5f * camera.ViewportToScreenPoint({0, 1, 0}).y;
}

bool HasSprite(const SpriteRenderer& renderer) {
    return renderer.sprite && renderer.sprite->texture && renderer.sprite->pixelsPerUnit > 0;
}

} // namespace

// Reduces a material to the values SetMaterial sends, so separate materials that look the same can
// share a draw call.
WorldPass::MaterialLook WorldPass::LookOf(const Material& material) {
    const Color& c = material.color;
    const Vector2& scale = material.mainTextureScale;
    const Vector2& offset = material.mainTextureOffset;
    // Raw bits give the sort a consistent order even for NaN, which float comparison does not. The
    // price is that 0 and -0 count as different looks, which at worst splits a batch.
    const auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
    return {material.mainTexture.get(),
            {bits(c.r), bits(c.g), bits(c.b), bits(c.a), bits(scale.x), bits(scale.y), bits(offset.x),
             bits(offset.y)}};
}

void WorldPass::Draw(Scene& scene, const Camera& camera, RenderStats& stats) {
    const GlFunctions& gl = device.gl;
    // The view matrix applies first, then the projection. The frustum comes from the same product,
    // so culling matches what is drawn.
    const Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    const Frustum frustum(viewProjection);
    // The one place where engine space meets GL: the camera's matrices already give GL clip space without a
    // mirror, so the engine's clockwise front faces stay clockwise on screen.
    gl.frontFace(GL_CW);
    gl.enable(GL_CULL_FACE);
    gl.cullFace(GL_BACK);
    gl.enable(GL_DEPTH_TEST);
    // Equal depth passes, so a surface drawn later at the same depth still shows.
    gl.depthFunc(GL_LEQUAL);
    gl.depthMask(GL_TRUE);
    gl.disable(GL_BLEND);
    SetFrameUniforms(scene, viewProjection);
    // Counts across meshes within one Draw, so that many small draws also reach the limit.
    undrawnTriangles = 0;
    // Looked up once for two users: CollectMeshes, which passes on their owners, and
    // DrawSplineMeshes.
    splines = scene.FindObjectsOfType<SplineMesh>();
    CollectMeshes(scene, frustum, {viewProjection, PixelsPerUnit(camera)}, stats);
    DrawMeshes(stats);
    DrawSplineMeshes(frustum, stats);
    CollectBlended(scene, camera, frustum, stats);
    DrawBlended(camera, viewProjection, stats);
}

void WorldPass::SetFrameUniforms(Scene& scene, const Matrix4x4& viewProjection) {
    const GlFunctions& gl = device.gl;
    ShaderProgram& lit = device.lit;
    // Uniform writes go to the program in use, so this comes before them. The mesh and spline
    // steps keep relying on it for SetMaterial.
    lit.Use();
    gl.uniformMatrix4fv(lit.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    // Texture unit 0, the one SetMaterial binds to.
    gl.uniform1i(lit.Uniform("uTexture"), 0);
    const Color ambient = RenderSettings::Of(scene.GetEngine()).ambientLight;
    const float ambientRgb[3] = {ambient.r, ambient.g, ambient.b};
    gl.uniform3fv(lit.Uniform("uAmbient"), 1, ambientRgb);
    SetLights(scene);
}

void WorldPass::SetLights(Scene& scene) {
    // Flat uniform arrays: xyz per directional light; xyz and range per point light.
    std::vector<float> directions, directionalColors, points, pointColors;
    for (const Light* light : scene.FindObjectsOfType<Light>()) {
        if (!light->IsEnabled()) continue;
        const Color color = light->color * light->intensity;
        const bool directional = light->type == LightType::Directional;
        std::vector<float>& colors = directional ? directionalColors : pointColors;
        // Both colour lists hold three floats per light, so 12 means that kind is full. A fifth
        // light of a kind is skipped in the order found, while the other kind can still take more.
        if (colors.size() >= MAX_LIGHTS * 3) continue;
        colors.insert(colors.end(), {color.r, color.g, color.b});
        // Forward is the way the light travels; the shader negates it to point back at the light.
        const Vector3 at = directional ? light->GetTransform().Forward() : light->GetTransform().Position();
        if (directional)
            directions.insert(directions.end(), {at.x, at.y, at.z});
        else
            points.insert(points.end(), {at.x, at.y, at.z, std::max(light->range, MIN_RANGE)});
    }
    // A single enabled light of either kind, even one of intensity 0, keeps the default sun away.
    if (directions.empty() && points.empty()) {
        const Vector3 sun = Quaternion::Euler(DEFAULT_SUN_EULER) * Vector3::Forward();
        directions = {sun.x, sun.y, sun.z};
        directionalColors = {1.0f, 1.0f, 1.0f};
    }
    const GlFunctions& gl = device.gl;
    ShaderProgram& lit = device.lit;
    // Three floats per directional light and four per point light. With a count of 0 the shader's
    // loop does not run, so values left in the arrays from an earlier frame have no effect.
    const auto directionalCount = static_cast<GLsizei>(directions.size() / 3);
    gl.uniform1i(lit.Uniform("uLightCount"), directionalCount);
    gl.uniform3fv(lit.Uniform("uLightDirections"), directionalCount, directions.data());
    gl.uniform3fv(lit.Uniform("uLightColors"), directionalCount, directionalColors.data());
    const auto pointCount = static_cast<GLsizei>(points.size() / 4);
    gl.uniform1i(lit.Uniform("uPointCount"), pointCount);
    gl.uniform4fv(lit.Uniform("uPointPositions"), pointCount, points.data());
    gl.uniform3fv(lit.Uniform("uPointColors"), pointCount, pointColors.data());
}

void WorldPass::SetMaterial(const Material& material) {
    const GlFunctions& gl = device.gl;
    ShaderProgram& lit = device.lit;
    gl.uniform4f(lit.Uniform("uColor"), material.color.r, material.color.g, material.color.b,
                 material.color.a);
    gl.uniform4f(lit.Uniform("uTextureTransform"), material.mainTextureScale.x, material.mainTextureScale.y,
                 material.mainTextureOffset.x, material.mainTextureOffset.y);
    // The unit is selected first because Get may upload, and an upload binds its texture to the
    // active unit. The bind below then runs after Get has returned.
    gl.activeTexture(GL_TEXTURE0);
    gl.bindTexture(GL_TEXTURE_2D, device.textures.Get(material.mainTexture));
}

// Builds the sorted draw list: MeshPlacer decides what happens to each renderer, and those neither
// skipped nor culled become entries. The vectors are members, cleared and refilled so that they
// keep their capacity between frames.
void WorldPass::CollectMeshes(Scene& scene, const Frustum& frustum, const MeshPlacer::Detail& detail,
                              RenderStats& stats) {
    splineOwners.clear();
    for (const SplineMesh* spline : splines)
        splineOwners.push_back(&spline->GetSceneObject());
    // Sorted by address before being handed to Place.
    std::ranges::sort(splineOwners);
    placed.clear();
    scene.ForEachObjectOfType<MeshRenderer>(
        [&](const MeshRenderer* renderer) { placed.push_back({renderer}); });
    MeshPlacer::Place(placed, frustum, detail, splineOwners);
    meshDraws.clear();
    for (const MeshPlacer::Item& item : placed) {
        // A skipped renderer counts as neither visible nor culled.
        if (item.outcome == MeshPlacer::Outcome::Skipped) continue;
        if (item.outcome == MeshPlacer::Outcome::Culled) {
            ++stats.culled;
            continue;
        }
        ++stats.visible;
        const Material& material = MaterialOf(item.renderer);
        // Holds the address of the renderer's own matrix, which is copied only when DrawMeshes
        // gathers its instances.
        meshDraws.push_back({&material, LookOf(material), item.mesh, &item.renderer->LastPlacement().model});
    }
    // Look comes first to keep material changes few, then mesh, so that entries which can share a
    // draw call lie side by side.
    std::ranges::sort(meshDraws, [](const MeshDraw& a, const MeshDraw& b) {
        return std::tie(a.look, a.mesh) < std::tie(b.look, b.mesh);
    });
}

// Draws each run of equal look and mesh as one set of instances. The sequence A/1, A/1, A/2, B/2
// makes three runs but sets the material only twice.
void WorldPass::DrawMeshes(RenderStats& stats) {
    const MeshDraw* lookSet = nullptr;
    for (std::size_t first = 0; first < meshDraws.size();) {
        const MeshDraw& head = meshDraws[first];
        // Compares looks and not material addresses, so an equal material from another object
        // causes no uniform writes.
        if (!lookSet || lookSet->look != head.look) SetMaterial(*(lookSet = &head)->material);
        instances.clear();
        std::size_t end = first;
        for (; end < meshDraws.size() && meshDraws[end].look == head.look && meshDraws[end].mesh == head.mesh;
             ++end)
            instances.push_back(*meshDraws[end].model);
        DrawInstances(device.meshes.Static(*head.mesh), stats);
        first = end;
    }
}

void WorldPass::DrawInstances(const GpuMesh& gpu, RenderStats& stats) {
    // At least 1, so a mesh without triangles does not divide by zero.
    const long perInstance = std::max(gpu.Triangles(), 1);
    // Splits large sets so the GL can be waited for in between. With 30000 triangles a part is 3
    // instances, and 8 instances go out as 3, 3 and 2. A mesh above the limit goes one at a time.
    const auto part = static_cast<std::size_t>(std::max(FINISH_TRIANGLES / perInstance, 1L));
    for (std::size_t first = 0; first < instances.size(); first += part) {
        const std::span<const Matrix4x4> some =
            std::span(instances).subspan(first, std::min(part, instances.size() - first));
        device.UploadInstances(some);
        gpu.Draw(static_cast<int>(some.size()));
        ++stats.drawCalls;
        undrawnTriangles += static_cast<long>(some.size()) * perInstance;
        stats.triangles += static_cast<int>(some.size()) * gpu.Triangles();
        // In that example the total is 90000 after the first part and 180000 after the second,
        // which waits and resets; the last 60000 carry over to the next mesh.
        if (undrawnTriangles >= FINISH_TRIANGLES) {
            device.gl.finish();
            undrawnTriangles = 0;
        }
    }
}

void WorldPass::DrawSplineMeshes(const Frustum& frustum, RenderStats& stats) {
    // Scratch space shared by the splines of this call.
    std::vector<LitVertex> vertices;
    for (SplineMesh* spline : splines) {
        if (!spline->IsEnabled()) continue;
        const SplineMeshData& data = spline->GetMesh();
        if (data.indices.empty()) continue;
        const Matrix4x4 model = spline->GetTransform().LocalToWorldMatrix();
        // Tested before the upload, so a spline out of view costs no vertex transfer.
        if (!frustum.Intersects(RenderMath::TransformBounds(model, RenderMath::Around(data.vertices)))) {
            ++stats.culled;
            continue;
        }
        // Joins the separate arrays into the lit vertex layout. Normals, uvs and colours may be
        // shorter than the positions; the gaps become up, zero and white.
        const GpuMesh& gpu = device.meshes.Dynamic(spline, data.revision, [&](GpuMesh& target) {
            vertices.resize(data.vertices.size());
            for (std::size_t i = 0; i < vertices.size(); ++i)
                vertices[i] = {data.vertices[i], i < data.normals.size() ? data.normals[i] : Vector3::Up(),
                               i < data.uvs.size() ? data.uvs[i] : Vector2::Zero(),
                               i < data.colors.size() ? data.colors[i] : Color::White()};
            target.Upload(vertices, data.indices);
        });
        SetMaterial(MaterialOf(spline->GetComponent<MeshRenderer>()));
        // The lit shader reads its model matrix from instance attributes, so a single spline is
        // drawn as one instance.
        device.UploadInstances(std::span(&model, 1));
        gpu.Draw(1);
        ++stats.visible;
        ++stats.drawCalls;
    }
}

// Culls one blended object and queues the survivor with its depth for sorting.
void WorldPass::Consider(const Bounds& bounds, BlendedKind kind, const Component& source,
                         const Camera& camera, const Frustum& frustum, RenderStats& stats) {
    if (!frustum.Intersects(bounds)) {
        ++stats.culled;
        return;
    }
    ++stats.visible;
    const Transform& eye = camera.GetTransform();
    // Depth is measured along the view direction and not as a straight distance: from an eye at
    // the origin facing +z, a centre at (3, 0, 4) has depth 4, not 5.
    blended.push_back({Vector3::Dot(bounds.center - eye.Position(), eye.Forward()), kind, &source});
}

// Gathers the three blended kinds into one list so they can be ordered against each other. A
// particle system is one entry, so its particles are not sorted individually.
void WorldPass::CollectBlended(Scene& scene, const Camera& camera, const Frustum& frustum,
                               RenderStats& stats) {
    blended.clear();
    scene.ForEachObjectOfType<SpriteRenderer>([&](const SpriteRenderer* sprite) {
        // HasSprite has to come before SpriteCorners, which depends on it.
        if (sprite->IsEnabled() && HasSprite(*sprite))
            Consider(RenderMath::Around(SpriteCorners(*sprite).corners), BlendedKind::Sprite, *sprite, camera,
                     frustum, stats);
    });
    scene.ForEachObjectOfType<TextLabel3D>([&](const TextLabel3D* label) {
        if (label->IsEnabled() && !label->text.empty())
            Consider(LabelBounds(*label), BlendedKind::Label, *label, camera, frustum, stats);
    });
    scene.ForEachObjectOfType<ParticleSystem>([&](const ParticleSystem* system) {
        if (system->IsEnabled() && system->ParticleCount() > 0)
            Consider(ParticleBounds(*system), BlendedKind::Particles, *system, camera, frustum, stats);
    });
    // Farthest first, since blending needs what lies behind to be drawn already. The stable sort
    // keeps ties in collection order, sprites before labels before particles, so equal depths do
    // not flicker between frames.
    std::ranges::stable_sort(blended, std::greater<>(), &Blended::depth);
}

void WorldPass::DrawBlended(const Camera& camera, const Matrix4x4& viewProjection, RenderStats& stats) {
    if (blended.empty()) return;
    const GlFunctions& gl = device.gl;
    // Sprites and labels can be seen from behind or be mirrored, and culling would hide them.
    gl.disable(GL_CULL_FACE);
    gl.enable(GL_BLEND);
    gl.blendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Quads are still tested against the opaque depth but do not write their own, so transparent
    // parts cannot block what is drawn later.
    gl.depthMask(GL_FALSE);
    device.quads.Begin(viewProjection);
    for (const Blended& item : blended) {
        // The casts are unchecked: kind must name the component's real type, as the calls in
        // CollectBlended ensure.
        switch (item.kind) {
        case BlendedKind::Sprite:
            AddSprite(static_cast<const SpriteRenderer&>(*item.source));
            break;
        case BlendedKind::Label:
            AddLabel(static_cast<const TextLabel3D&>(*item.source));
            break;
        case BlendedKind::Particles:
            AddParticles(static_cast<const ParticleSystem&>(*item.source), camera);
            break;
        }
    }
    device.quads.Flush();
    stats.drawCalls += device.quads.DrawCalls();
    // Restored because the depth mask also governs clearing: with it off, a later depth clear
    // would do nothing.
    gl.depthMask(GL_TRUE);
}

void WorldPass::AddSprite(const SpriteRenderer& renderer) {
    const SpriteQuad quad = SpriteCorners(renderer);
    device.quads.Add(device.textures.Get(renderer.sprite->texture), false, quad.corners, quad.uvMin,
                     quad.uvMax, renderer.color);
}

void WorldPass::AddLabel(const TextLabel3D& label) {
    // Solves for the em size at which the font's line height equals the label's. If the baked line
    // height is 1.25 times BAKE_SIZE, a label line height of 1 gives 0.8.
    const float emSize = label.LineHeight() * FontAtlas::BAKE_SIZE / device.font.LineHeight();
    const auto glyphs = TextLayout::Layout(device.font, label.text, emSize, label.alignment, Rect(), false);
    device.AddText(label.GetTransform().LocalToWorldMatrix(), glyphs, label.color);
}

// Spans each quad with the camera's right and up axes, so it faces the view however the system is
// turned. Sizes are in world units here, unaffected by the system's scale.
void WorldPass::AddParticles(const ParticleSystem& system, const Camera& camera) {
    const Transform& eye = camera.GetTransform();
    const Vector3 right = eye.Right();
    const Vector3 up = eye.Up();
    for (const Particle& particle : system.Particles()) {
        const Vector3 centre = ParticleWorldPosition(system, particle);
        const Vector3 r = right * (particle.size * 0.5f);
        const Vector3 u = up * (particle.size * 0.5f);
        device.quads.Add(device.textures.Spot(), false,
                         {centre - r - u, centre - r + u, centre + r + u, centre + r - u}, Vector2::Zero(),
                         Vector2::One(), particle.color);
    }
}

} // namespace gatecrash::platform

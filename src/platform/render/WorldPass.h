#pragma once

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/MeshPlacer.h"
#include "platform/render/RenderStats.h"

#include <array>
#include <compare>
#include <cstdint>
#include <vector>

namespace gatecrash::platform {

class Camera;
class Component;
class Frustum;
class GpuMesh;
class Material;
class Mesh;
class ParticleSystem;
class RenderDevice;
class Scene;
class SceneObject;
class SplineMesh;
class SpriteRenderer;
class TextLabel3D;
class Texture2D;

// The 3D view of one camera: lit opaque meshes batched by material look and mesh (one instanced draw per
// pair; a frame of very many triangles waits for the GL now and then, which bounds what the GL holds), spline
// meshes, then sprites, 3D labels and particles blended back to front. Only what the camera's frustum holds
// is drawn.
class WorldPass {
public:
    explicit WorldPass(RenderDevice& device) : device(device) {}

    void Draw(Scene& scene, const Camera& camera, RenderStats& stats);

private:
    // What a material puts on screen, compared by bits so that any value (even NaN) orders strictly. Scenes
    // often give each object its own copy of one material; copies that look alike draw as one batch.
    struct MaterialLook {
        const Texture2D* texture;
        std::array<std::uint32_t, 8> values;
        auto operator<=>(const MaterialLook&) const = default;
    };
    static MaterialLook LookOf(const Material& material);
    struct MeshDraw {
        const Material* material;
        MaterialLook look;
        const Mesh* mesh;
        const Matrix4x4* model; // the renderer's placement, which stays put for the frame
    };
    enum class BlendedKind { Sprite, Label, Particles };
    struct Blended {
        float depth;
        BlendedKind kind;
        const Component* source;
    };

    void SetFrameUniforms(Scene& scene, const Matrix4x4& viewProjection);
    // The first few enabled lights of each kind.
    void SetLights(Scene& scene);
    void SetMaterial(const Material& material);
    void CollectMeshes(Scene& scene, const Frustum& frustum, const MeshPlacer::Detail& detail,
                       RenderStats& stats);
    void DrawMeshes(RenderStats& stats);
    // Draws the gathered instances of one mesh, in parts small enough that the GL never holds many triangles
    // it has not drawn yet.
    void DrawInstances(const GpuMesh& gpu, RenderStats& stats);
    void DrawSplineMeshes(const Frustum& frustum, RenderStats& stats);
    void CollectBlended(Scene& scene, const Camera& camera, const Frustum& frustum, RenderStats& stats);
    void Consider(const Bounds& bounds, BlendedKind kind, const Component& source, const Camera& camera,
                  const Frustum& frustum, RenderStats& stats);
    void DrawBlended(const Camera& camera, const Matrix4x4& viewProjection, RenderStats& stats);
    void AddSprite(const SpriteRenderer& sprite);
    void AddLabel(const TextLabel3D& label);
    void AddParticles(const ParticleSystem& system, const Camera& camera);

    RenderDevice& device;
    std::vector<MeshPlacer::Item> placed;
    std::vector<SplineMesh*> splines;
    // Objects whose renderer lends its material to a spline mesh, sorted.
    std::vector<const SceneObject*> splineOwners;
    std::vector<MeshDraw> meshDraws;
    std::vector<Matrix4x4> instances;
    long undrawnTriangles = 0;
    std::vector<Blended> blended;
};

} // namespace gatecrash::platform

#include "platform/render/MeshPlacer.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TransformChain.h"
#include "platform/core/Workers.h"
#include "platform/render/Frustum.h"
#include "platform/render/RenderMath.h"

#include <algorithm>

namespace gatecrash::platform {
namespace {

// Renderers a worker takes at a time: enough to outweigh handing the range over.
constexpr int GRAIN = 256;
// Screen span below which a coarse round mesh looks the same: its outline strays from the fine one's by half
// a pixel at most.
constexpr float COARSE_PIXELS = 12;

} // namespace

bool MeshPlacer::Detail::Coarse(const Bounds& box) const {
    const Matrix4x4& m = viewProjection;
    const float depth = m(3, 0) * box.center.x + m(3, 1) * box.center.y + m(3, 2) * box.center.z + m(3, 3);
    return depth > 0 && 2.0f * box.extents.Magnitude() * pixelsPerUnit < COARSE_PIXELS * depth;
}

void MeshPlacer::Place(std::span<Item> items, const Frustum& frustum, const Detail& detail,
                       std::span<const SceneObject* const> skipped) {
    Workers::ForEachRange(static_cast<int>(items.size()), GRAIN, [&](int begin, int end) {
        for (int i = begin; i < end; ++i)
            PlaceOne(items[static_cast<std::size_t>(i)], frustum, detail, skipped);
    });
}

void MeshPlacer::PlaceOne(Item& item, const Frustum& frustum, const Detail& detail,
                          std::span<const SceneObject* const> skipped) {
    const MeshRenderer& renderer = *item.renderer;
    // A spline mesh on the same object takes the renderer's material instead of its built-in mesh.
    if (!renderer.IsActiveAndEnabled() || std::ranges::binary_search(skipped, &renderer.GetSceneObject()))
        return;
    item.mesh = &renderer.GetMesh();
    const Transform& transform = renderer.GetTransform();
    const Transform* parent = transform.Parent();
    const std::uint64_t chain = parent ? ChainSignature(*parent) : 0;
    const Bounds& meshBounds = item.mesh->GetBounds();
    MeshRenderer::Placement& placement = renderer.LastPlacement();
    if (!placement.placed || placement.version != transform.Version() || placement.parentChain != chain ||
        placement.meshBounds != meshBounds) {
        const Matrix4x4 model = transform.ComputeLocalToWorldMatrix();
        placement = {
            model, RenderMath::TransformBounds(model, meshBounds), meshBounds, chain, transform.Version(),
            true};
    }
    if (!frustum.Intersects(placement.bounds)) {
        item.outcome = Outcome::Culled;
        return;
    }
    item.outcome = Outcome::Visible;
    if (renderer.DrawsPrimitive() && detail.Coarse(placement.bounds))
        item.mesh = Mesh::CoarsePrimitive(renderer.mesh).get();
}

} // namespace gatecrash::platform

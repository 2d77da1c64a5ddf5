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

// The matrix Transform::LocalToWorldMatrix answers, multiplied in the same order, without reading or filling
// what the transforms keep, so that any number of threads may ask at once.
Matrix4x4 WorldMatrix(const Transform& transform) {
    const Matrix4x4 local =
        Matrix4x4::TRS(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
    return transform.Parent() ? WorldMatrix(*transform.Parent()) * local : local;
}

} // namespace

void MeshPlacer::Place(std::span<Item> items, const Frustum& frustum,
                       std::span<const SceneObject* const> skipped) {
    Workers::ForEachRange(static_cast<int>(items.size()), GRAIN, [&](int begin, int end) {
        for (int i = begin; i < end; ++i)
            PlaceOne(items[static_cast<std::size_t>(i)], frustum, skipped);
    });
}

void MeshPlacer::PlaceOne(Item& item, const Frustum& frustum, std::span<const SceneObject* const> skipped) {
    const MeshRenderer& renderer = *item.renderer;
    const SceneObject& object = renderer.GetSceneObject();
    // A spline mesh on the same object takes the renderer's material instead of its built-in mesh.
    if (!object.ActiveInHierarchy() || !renderer.IsEnabled() || std::ranges::binary_search(skipped, &object))
        return;
    item.mesh = &renderer.GetMesh();
    const Transform& transform = renderer.GetTransform();
    const Transform* parent = transform.Parent();
    const std::uint64_t chain = parent ? ChainSignature(*parent) : 0;
    const Bounds& meshBounds = item.mesh->GetBounds();
    MeshRenderer::Placement& placement = renderer.LastPlacement();
    if (!placement.placed || placement.version != transform.Version() || placement.parentChain != chain ||
        placement.meshBounds != meshBounds) {
        const Matrix4x4 model = WorldMatrix(transform);
        placement = {
            model, RenderMath::TransformBounds(model, meshBounds), meshBounds, chain, transform.Version(),
            true};
    }
    item.outcome =
        frustum.Intersects(placement.bounds) ? MeshPlacer::Outcome::Visible : MeshPlacer::Outcome::Culled;
}

} // namespace gatecrash::platform

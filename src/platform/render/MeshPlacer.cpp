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

MeshPlacer::Outcome Cull(const Frustum& frustum, const Bounds& bounds) {
    return frustum.Intersects(bounds) ? MeshPlacer::Outcome::Visible : MeshPlacer::Outcome::Culled;
}

// The matrix Transform::LocalToWorldMatrix answers, worked out without keeping it on the transform.
Matrix4x4 WorldMatrix(const Transform& transform) {
    const Matrix4x4 local =
        Matrix4x4::TRS(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
    return transform.Parent() ? transform.Parent()->LocalToWorldMatrix() * local : local;
}

} // namespace

void MeshPlacer::Place(std::span<Item> items, const Frustum& frustum,
                       std::span<const SceneObject* const> skipped) {
    checks.assign(items.size(), {});
    Workers::ForEachRange(static_cast<int>(items.size()), GRAIN, [&](int begin, int end) {
        for (int i = begin; i < end; ++i)
            checks[static_cast<std::size_t>(i)] = First(items[static_cast<std::size_t>(i)], frustum, skipped);
    });
    KeepParentMatrices(items);
    Workers::ForEachRange(static_cast<int>(stale.size()), GRAIN, [&](int begin, int end) {
        for (int k = begin; k < end; ++k) {
            const auto i = static_cast<std::size_t>(stale[static_cast<std::size_t>(k)]);
            Replace(items[i], checks[i].chain, frustum);
        }
    });
}

MeshPlacer::Check MeshPlacer::First(Item& item, const Frustum& frustum,
                                    std::span<const SceneObject* const> skipped) {
    const MeshRenderer& renderer = *item.renderer;
    const SceneObject& object = renderer.GetSceneObject();
    // A spline mesh on the same object takes the renderer's material instead of its built-in mesh.
    if (!object.ActiveInHierarchy() || !renderer.IsEnabled() || std::ranges::binary_search(skipped, &object))
        return {};
    item.mesh = &renderer.GetMesh();
    const Transform& transform = renderer.GetTransform();
    const Transform* parent = transform.Parent();
    const std::uint64_t chain = parent ? ChainSignature(*parent) : 0;
    const MeshRenderer::Placement& placement = renderer.LastPlacement();
    if (placement.placed && placement.version == transform.Version() && placement.parentChain == chain &&
        placement.meshBounds == item.mesh->GetBounds()) {
        item.outcome = Cull(frustum, placement.bounds);
        return {};
    }
    return {chain, true};
}

void MeshPlacer::KeepParentMatrices(std::span<Item> items) {
    stale.clear();
    const Transform* last = nullptr;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!checks[i].stale) continue;
        stale.push_back(static_cast<int>(i));
        const Transform* parent = items[i].renderer->GetTransform().Parent();
        if (parent && parent != last) parent->LocalToWorldMatrix();
        last = parent;
    }
}

void MeshPlacer::Replace(Item& item, std::uint64_t chain, const Frustum& frustum) {
    const Transform& transform = item.renderer->GetTransform();
    MeshRenderer::Placement& placement = item.renderer->LastPlacement();
    placement.model = WorldMatrix(transform);
    placement.meshBounds = item.mesh->GetBounds();
    placement.bounds = RenderMath::TransformBounds(placement.model, placement.meshBounds);
    placement.parentChain = chain;
    placement.version = transform.Version();
    placement.placed = true;
    item.outcome = Cull(frustum, placement.bounds);
}

} // namespace gatecrash::platform

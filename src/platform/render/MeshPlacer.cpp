#include "platform/render/MeshPlacer.h"

#include "platform/core/Transform.h"
#include "platform/core/TransformChain.h"
#include "platform/render/RenderMath.h"

namespace gatecrash::platform {

const MeshRenderer::Placement& MeshPlacer::Place(const MeshRenderer& renderer, const Mesh& mesh) {
    MeshRenderer::Placement& placement = renderer.LastPlacement();
    const Transform& transform = renderer.GetTransform();
    const Bounds& meshBounds = mesh.GetBounds();
    const Transform* parent = transform.Parent();
    const std::uint64_t chain = parent ? Parent(parent).chain : 0;
    if (placement.placed && placement.version == transform.Version() && placement.parentChain == chain &&
        placement.meshBounds == meshBounds)
        return placement;
    placement.model = transform.LocalToWorldMatrix();
    placement.bounds = RenderMath::TransformBounds(placement.model, meshBounds);
    placement.meshBounds = meshBounds;
    placement.parentChain = chain;
    placement.version = transform.Version();
    placement.placed = true;
    return placement;
}

const MeshPlacer::ParentMemo& MeshPlacer::Parent(const Transform* parent) {
    if (last.parent != parent) last = {parent, ChainSignature(*parent)};
    return last;
}

} // namespace gatecrash::platform

#pragma once

#include "platform/visuals/MeshRenderer.h"

#include <cstdint>

namespace gatecrash::platform {

class Transform;

// Where mesh renderers draw this frame. A renderer's placement is kept on it and worked out again only when
// its own transform, a transform above it or its mesh's box changes, so renderers that stay put cost a walk
// up their parents. Renderers placed one after another under one parent (the parts of a runner, the pickups
// of a road) share that walk; the world matrix is the one the transform keeps. Call BeginFrame before the
// first renderer of a frame; no transform may change until the frame's last renderer is placed.
class MeshPlacer {
public:
    void BeginFrame() { last = {}; }
    // `mesh` is the renderer's mesh.
    const MeshRenderer::Placement& Place(const MeshRenderer& renderer, const Mesh& mesh);

private:
    // The parent of the renderer placed last, fingerprinted at most once a frame.
    struct ParentMemo {
        const Transform* parent = nullptr;
        std::uint64_t chain = 0;
    };
    const ParentMemo& Parent(const Transform* parent);

    ParentMemo last;
};

} // namespace gatecrash::platform

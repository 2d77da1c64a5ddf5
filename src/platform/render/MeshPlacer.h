#pragma once

#include "platform/visuals/MeshRenderer.h"

#include <cstdint>
#include <span>
#include <vector>

namespace gatecrash::platform {

class Frustum;
class SceneObject;

// Where mesh renderers draw this frame and whether the camera sees them. A renderer's placement is kept on it
// and worked out again only when its own transform, a transform above it or its mesh's box changes, so
// renderers that stay put cost a walk up their parents. The work runs on the worker threads, which read
// transforms and write only the placements of the renderers they were handed: the calling thread first makes
// the parents' world matrices kept, and a renderer's own transform is only read, never asked to keep one. No
// transform, renderer or activity may change during Place.
class MeshPlacer {
public:
    enum class Outcome { Skipped, Culled, Visible };
    struct Item {
        const MeshRenderer* renderer;
        const Mesh* mesh = nullptr; // the renderer's mesh, unless skipped
        Outcome outcome = Outcome::Skipped;
    };

    // Places the item of every active, enabled renderer whose object is not in `skipped` (sorted) and culls
    // it with the frustum; the others come out Skipped.
    void Place(std::span<Item> items, const Frustum& frustum, std::span<const SceneObject* const> skipped);

private:
    // What the first pass found of an item: whether its placement must be worked out again, and the
    // fingerprint of the chain above it.
    struct Check {
        std::uint64_t chain = 0;
        bool stale = false;
    };
    static Check First(Item& item, const Frustum& frustum, std::span<const SceneObject* const> skipped);
    // Makes the world matrix of every stale renderer's parent kept, so that the second pass only reads them.
    void KeepParentMatrices(std::span<Item> items);
    static void Replace(Item& item, std::uint64_t chain, const Frustum& frustum);

    std::vector<Check> checks;
    std::vector<int> stale; // indices of the items to place again
};

} // namespace gatecrash::platform

#pragma once

#include "platform/visuals/MeshRenderer.h"

#include <span>

namespace gatecrash::platform {

class Frustum;
class SceneObject;

// Where mesh renderers draw this frame and whether the camera sees them. A renderer's placement is kept on it
// and worked out again only when its own transform, a transform above it or its mesh's box changes, so
// renderers that stay put cost a walk up their parents. The work runs on the worker threads and only reads
// transforms (their kept world values are neither read nor filled): each renderer's placement is written by
// the one range that holds it. No transform, renderer or activity may change during Place.
class MeshPlacer {
public:
    enum class Outcome { Skipped, Culled, Visible };
    struct Item {
        const MeshRenderer* renderer;
        const Mesh* mesh = nullptr; // the renderer's mesh, unless skipped
        Outcome outcome = Outcome::Skipped;
    };

    // Tells renderers too small on screen to show all the segments of a built-in round mesh: those are drawn
    // with its coarse version.
    struct Detail {
        Matrix4x4 viewProjection;
        float pixelsPerUnit; // screen pixels that one unit spans at depth one
        bool Coarse(const Bounds& box) const;
    };

    // Places the item of every active, enabled renderer whose object is not in `skipped` (sorted), culls it
    // with the frustum and picks its mesh; the others come out Skipped.
    static void Place(std::span<Item> items, const Frustum& frustum, const Detail& detail,
                      std::span<const SceneObject* const> skipped);

private:
    static void PlaceOne(Item& item, const Frustum& frustum, const Detail& detail,
                         std::span<const SceneObject* const> skipped);
};

} // namespace gatecrash::platform

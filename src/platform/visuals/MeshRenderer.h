#pragma once

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/visuals/Material.h"
#include "platform/visuals/Mesh.h"
#include "platform/visuals/PrimitiveType.h"

#include <cstdint>
#include <memory>

namespace gatecrash::platform {

// Draws a mesh (a built-in kind, or one set from code) with a material.
class MeshRenderer : public Component {
public:
    PrimitiveType mesh = PrimitiveType::Cube;
    // May be shared with other renderers; changing it changes them all.
    std::shared_ptr<Material> sharedMaterial;

    // This renderer's own material: the first call replaces the shared material with a copy of it (a new
    // default one when there is none) and later calls answer that copy. Assigning sharedMaterial again ends
    // the ownership, so the next call copies again.
    std::shared_ptr<Material> material();

    const Mesh& GetMesh() const;
    // A mesh from code instead of the built-in kind; null goes back to the built-in kind.
    void SetMesh(std::shared_ptr<const Mesh> custom) { customMesh = std::move(custom); }
    // Whether GetMesh answers the built-in kind.
    bool DrawsPrimitive() const { return !customMesh; }
    // World-space box around the mesh.
    Bounds GetBounds() const;

    void Reflect(FieldVisitor& visitor) override;

    // Where the renderer last drew and what that was worked out from (the transform's change count, covering
    // re-parenting too, and a fingerprint of the chain above it); the renderer keeps it up to date and reuses
    // it while nothing of that changes.
    struct Placement {
        Matrix4x4 model;
        Bounds bounds; // the mesh's box in world space
        Bounds meshBounds;
        std::uint64_t parentChain = 0;
        std::uint64_t version = 0;
        bool placed = false;
    };
    Placement& LastPlacement() const { return placement; }

private:
    mutable Placement placement;
    std::shared_ptr<const Mesh> customMesh;
    std::shared_ptr<Material> ownMaterial;
};

} // namespace gatecrash::platform

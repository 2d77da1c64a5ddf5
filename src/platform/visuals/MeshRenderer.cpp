/*
 * Works out which mesh and material a renderer uses and the world-space box of that mesh.
 */
#include "platform/visuals/MeshRenderer.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace gatecrash::platform {
namespace {

const auto registration = ComponentRegistration<MeshRenderer>("MeshRenderer");

} // namespace

std::shared_ptr<Material> MeshRenderer::material() {
    // The null test keeps two empty pointers from counting as an owned material.
    if (ownMaterial && sharedMaterial == ownMaterial) return ownMaterial;
    ownMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
    // The name is taken before sharedMaterial is replaced below; "Stone" becomes "Stone
    // (Instance)".
    ownMaterial->name =
        (sharedMaterial ? sharedMaterial->name : std::string("Default-Material")) + " (Instance)";
    sharedMaterial = ownMaterial;
    return ownMaterial;
}

const Mesh& MeshRenderer::GetMesh() const {
    return customMesh ? *customMesh : *Mesh::Primitive(mesh);
}

Bounds MeshRenderer::GetBounds() const {
    const Bounds local = GetMesh().GetBounds();
    const Transform& transform = GetTransform();
    Bounds world(transform.TransformPoint(local.Min()), Vector3::Zero());
    // The three bits of `corner` choose the signs, so 5 picks (+, -, +). Under rotation any corner
    // may be the outermost, so all eight are transformed.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 pick((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                           (corner & 4) ? 1.0f : -1.0f);
        world.Encapsulate(transform.TransformPoint(local.center + Vector3::Scale(local.extents, pick)));
    }
    return world;
}

// A mesh set from code is not visited; only the built-in kind is.
void MeshRenderer::Reflect(FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "mesh", mesh);
    Field(v, "sharedMaterial", sharedMaterial);
}

} // namespace gatecrash::platform

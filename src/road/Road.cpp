/*
 * Works out where the next road piece joins and sets how often the road texture repeats along this
 * one. OnStart does the tiling when the game runs, while SetMaterialTextureSize is registered by
 * name and works on a surface nested two levels deeper.
 */
#include "road/Road.h"

#include "platform/core/Core.h"
#include "platform/visuals/MeshRenderer.h"

#include <cmath>

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<Road>("Road").Method("SetMaterialTextureSize",
                                                                               &Road::SetMaterialTextureSize);

// Takes null and returns null, so calls can be nested without a check at each level.
platform::Transform* FirstChild(const platform::Transform* parent) {
    return parent ? parent->ChildOrNull(0) : nullptr;
}
} // namespace

void Road::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "offset", offset);
    Field(v, "uvSize", uvSize);
    Field(v, "factor", factor);
}

platform::Vector3 Road::GetOffset() const {
    const platform::Transform& transform = GetTransform();
    const float scaleZ = transform.LocalScale().z;
    float oz = offset.z;
    // A stretched piece with no z offset uses its scale as the offset: scale 3 gives 3 for offset
    // 0 and 6 for offset 2. At scale 1 the offset stays as set, even 0.
    if (scaleZ != 1) oz = oz == 0 ? scaleZ : scaleZ * oz;
    const platform::Vector3& local = transform.LocalPosition();
    return {offset.x + local.x, offset.y + local.y, oz + local.z};
}

void Road::OnStart() {
    platform::Transform* surface = FirstChild(&GetTransform());
    auto* renderer = surface ? surface->GetSceneObject().GetComponent<platform::MeshRenderer>() : nullptr;
    if (!renderer) return;
    // Cut to whole repeats so the texture ends on a full tile: length 30 gives 30 / 10 * 2.5 =
    // 7.5, so 7.
    const float repeats = std::trunc(GetTransform().LocalScale().z / uvSize * factor);
    renderer->material()->mainTextureScale = {1, repeats};
}

void Road::SetMaterialTextureSize() {
    if (GetSceneObject().CompareTag("EndChunk")) return;
    platform::Transform* surface = FirstChild(FirstChild(FirstChild(&GetTransform())));
    auto* renderer = surface ? surface->GetSceneObject().GetComponent<platform::MeshRenderer>() : nullptr;
    if (!renderer) return;
    std::shared_ptr<platform::Material> material =
        renderer->sharedMaterial ? renderer->sharedMaterial : std::make_shared<platform::Material>();
    const platform::Vector3 size = GetTransform().LossyScale();
    material->mainTextureScale = {size.x * 0.5f, size.z * 0.5f};
    renderer->sharedMaterial = material;
}

} // namespace gatecrash

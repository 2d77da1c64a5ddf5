/*
 * Passes a material's settings, without its texture, to a field visitor, either directly or as a
 * record inside another object.
 */
#include "platform/visuals/Material.h"

#include "platform/core/FieldVisitor.h"

namespace gatecrash::platform {

void Material::Reflect(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "color", color);
    Field(v, "mainTextureScale", mainTextureScale);
    Field(v, "mainTextureOffset", mainTextureOffset);
}

void Field(FieldVisitor& visitor, std::string_view name, std::shared_ptr<Material>& material) {
    // A record that does not open leaves the pointer as it was, so no material is created.
    if (!visitor.BeginRecord(name)) return;
    if (!material) material = std::make_shared<Material>();
    material->Reflect(visitor);
    visitor.EndRecord();
}

} // namespace gatecrash::platform

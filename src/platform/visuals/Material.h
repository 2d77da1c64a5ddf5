#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

#include <memory>
#include <string>
#include <string_view>

namespace gatecrash::platform {

class FieldVisitor;
class Texture2D;

// Surface settings shared by the renderers that point at it (owned through shared_ptr). Copying makes an
// independent material that shares the texture.
class Material {
public:
    std::string name;
    Color color = Color::White();
    std::shared_ptr<Texture2D> mainTexture;
    Vector2 mainTextureScale = Vector2::One();
    Vector2 mainTextureOffset = Vector2::Zero();

    // Scene data holds the colour and the texture placement; textures come from code.
    void Reflect(FieldVisitor& visitor);
};

// A material field in scene data, written as a record; reading one into an empty field creates the material.
void Field(FieldVisitor& visitor, std::string_view name, std::shared_ptr<Material>& material);

} // namespace gatecrash::platform

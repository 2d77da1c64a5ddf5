/*
 * Checks the input for a sprite, fills one in, and converts its pixel rectangle into texture
 * coordinates. The texture check comes first because the rect check reads the texture's size.
 */
#include "platform/visuals/Sprite.h"

#include "platform/core/Log.h"
#include "platform/visuals/Texture2D.h"

#include <string>

namespace gatecrash::platform {
namespace {

std::string Describe(const Rect& rect) {
    return "(" + std::to_string(rect.x) + ", " + std::to_string(rect.y) + ", " + std::to_string(rect.width) +
           ", " + std::to_string(rect.height) + ")";
}

} // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                       const Vector2& pivot, float pixelsPerUnit) {
    if (!texture) {
        Log::Error("Sprite.Create: no texture");
        return nullptr;
    }
    // Touching the far edge is allowed: on a texture 64 wide, x 32 with width 32 ends at 64 and
    // passes.
    if (!(rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 &&
          rect.XMax() <= static_cast<float>(texture->Width()) &&
          rect.YMax() <= static_cast<float>(texture->Height()))) {
        Log::Error("Sprite.Create: rect " + Describe(rect) + " is empty or leaves texture '" + texture->name +
                   "'");
        return nullptr;
    }
    // Negating the test also refuses NaN, which `pixelsPerUnit <= 0` would let through.
    if (!(pixelsPerUnit > 0)) {
        Log::Error("Sprite.Create: pixelsPerUnit must be positive, got " + std::to_string(pixelsPerUnit));
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    // The name must be read before the move below empties the pointer.
    sprite->name = texture->name;
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

// Divides by the texture's current size: x 16 on a 64-wide texture gives 0.25, and a later resize
// changes the answer.
Vector2 Sprite::UvMin() const {
    return {rect.x / static_cast<float>(texture->Width()), rect.y / static_cast<float>(texture->Height())};
}

Vector2 Sprite::UvMax() const {
    return {rect.XMax() / static_cast<float>(texture->Width()),
            rect.YMax() / static_cast<float>(texture->Height())};
}

} // namespace gatecrash::platform

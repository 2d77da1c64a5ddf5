#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

#include <memory>

namespace gatecrash::platform {

class Sprite;

// Draws a sprite in the world, tinted by colour, facing -Z from its object (like a quad). Its world size is
// the sprite's rect over its pixelsPerUnit, placed around the sprite's pivot.
class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    void Reflect(FieldVisitor& visitor) override;
};

} // namespace gatecrash::platform

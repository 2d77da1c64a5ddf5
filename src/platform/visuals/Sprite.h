#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

#include <memory>
#include <string>

namespace gatecrash::platform {

class Texture2D;

// A rectangle of a texture drawn as an image. The rect is in texture pixels; the pivot is a fraction of the
// rect ((0, 0) bottom left, (0.5, 0.5) centre); pixelsPerUnit sets its world size in sprite renderers.
class Sprite {
public:
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    // Null, with an error line, when the texture is missing, the rect is empty or leaves the texture, or
    // pixelsPerUnit is not positive.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          const Vector2& pivot, float pixelsPerUnit = 100);

    // The rect's bottom-left and top-right corners in texture coordinates (0 to 1); the sprite needs its
    // texture.
    Vector2 UvMin() const;
    Vector2 UvMax() const;
};

} // namespace gatecrash::platform

#pragma once

#include "platform/ui/Graphic.h"

#include <memory>

namespace gatecrash::platform {

class Sprite;

// A sprite (or a plain colour rectangle when there is none) stretched over its rect, tinted by colour. Only
// the first fillAmount of it is drawn, from the left. A round image is drawn as the disc (an ellipse in a
// rect that is not square) inside its rect, outline included, in place of any sprite.
class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    bool round = false;

    float FillAmount() const { return fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float value);

    void Reflect(FieldVisitor& visitor) override;

private:
    float fillAmount = 1;
};

} // namespace gatecrash::platform

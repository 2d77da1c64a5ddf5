#pragma once

#include "platform/ui/Graphic.h"

#include <memory>

namespace gatecrash::platform {

class Sprite;

// A sprite (or a plain colour rectangle when there is none) stretched over its rect, tinted by colour. Only
// the first fillAmount of it is drawn, from the left.
class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;

    float FillAmount() const { return fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float value);

    void Reflect(FieldVisitor& visitor) override;

private:
    float fillAmount = 1;
};

} // namespace gatecrash::platform

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gatecrash::platform {
class Image;
} // namespace gatecrash::platform

namespace gatecrash {

// A hand cursor that follows the touch and leaves a fading ripple where each tap lands. Child 0 holds the
// ripple image, child 1 the hand image. Meant for recording play; off unless editorOnly is cleared.
class HandPointer : public platform::Component {
public:
    static constexpr float RIPPLE_START_SCALE = 0.5f;
    static constexpr float RIPPLE_START_ALPHA = 0.5f;
    static constexpr float RIPPLE_GROW_SECONDS = 0.25f;
    static constexpr float RIPPLE_HOLD_SECONDS = 0.25f;
    static constexpr float RIPPLE_FADE_SECONDS = 0.5f;

    platform::Ref<platform::Image> handImg;
    platform::Ref<platform::Image> pointImg;
    bool showAlways = false;
    bool editorOnly = true;

    void OnStart() override;
    void OnUpdate() override;
    void Reflect(platform::FieldVisitor& v) override;

private:
    bool FindImages();
    void Press();
    void Release();
    void PlaceRipple();
    void FollowPointer();

    bool isClicked = false;
};

} // namespace gatecrash

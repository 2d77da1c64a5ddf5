#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gatecrash::platform {
class UIParticle;
} // namespace gatecrash::platform

namespace gatecrash {

// The win canvas: confetti whenever it is shown. Played on activation rather than before its first frame, so
// it does not depend on the canvas being switched off before its components start.
class WinMenu : public platform::Component {
public:
    platform::Ref<platform::UIParticle> confettiParticle;

    void OnEnable() override;
    void Reflect(platform::FieldVisitor& v) override;
};

} // namespace gatecrash

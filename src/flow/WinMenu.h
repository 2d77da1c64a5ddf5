#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gatecrash::platform {
class UIParticle;
} // namespace gatecrash::platform

namespace gatecrash {

// The win canvas: confetti the first time it is shown, before its first frame there. Showing it again does
// not replay it; the canvas is expected to start inactive in scene data.
class WinMenu : public platform::Component {
public:
    platform::Ref<platform::UIParticle> confettiParticle;

    void OnStart() override;
    void Reflect(platform::FieldVisitor& v) override;
};

} // namespace gatecrash

/*
 * Starts the confetti effect from OnStart, and does nothing when no particle is set.
 */
#include "flow/WinMenu.h"

#include "platform/core/Core.h"
#include "platform/ui/UIParticle.h"

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<WinMenu>("WinMenu");
} // namespace

void WinMenu::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "confettiParticle", confettiParticle);
}

void WinMenu::OnStart() {
    if (confettiParticle) confettiParticle->Play();
}

} // namespace gatecrash

/*
 * Launches a burst as a list of particles, moves and ages them on each update and drops the
 * expired ones, so the burst is over once the list is empty.
 */
#include "platform/ui/UIParticle.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace gatecrash::platform {
namespace {

const auto registration = ComponentRegistration<UIParticle>("UIParticle")
                              .Method("Play", &UIParticle::Play)
                              .Method("Stop", &UIParticle::Stop);

} // namespace

void UIParticle::Play() {
    // Clearing first makes a repeated Play restart the burst, not add to it, and leaves nothing
    // playing when the lifetime is not above zero.
    particles.clear();
    if (!(lifetime > 0)) return;
    for (int i = 0; i < count; ++i) {
        const float angle = random.Range(0.0f, 2.0f * Mathf::PI);
        const float launch = speed * random.Range(0.5f, 1.0f);
        particles.push_back({{}, {std::cos(angle) * launch, std::sin(angle) * launch}, 0, startSize, color});
    }
}

void UIParticle::Stop() {
    particles.clear();
}

void UIParticle::OnUpdate() {
    const float dt = Time::DeltaTime();
    for (Particle& particle : particles) {
        // Velocity changes before position: from rest, with gravity 100 and a step of 0.1, it
        // becomes -10 and the particle moves by -1.
        particle.velocity.y -= gravity * dt;
        particle.position += particle.velocity * dt;
        particle.age += dt;
    }
    std::erase_if(particles, [this](const Particle& particle) { return particle.age >= lifetime; });
}

void UIParticle::Reflect(FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "count", count);
    Field(v, "color", color);
    Field(v, "lifetime", lifetime);
    Field(v, "startSize", startSize);
    Field(v, "speed", speed);
    Field(v, "gravity", gravity);
}

} // namespace gatecrash::platform

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

#include <vector>

namespace gatecrash::platform {

// A burst of particles in UI space (confetti and the like), simulated on the CPU for the renderer to draw.
// Play starts a burst of `count` particles from the object's position, flying out in random directions at
// between half and all of `speed` canvas units per second and falling by `gravity`; each lives `lifetime`
// seconds. Its own generator keeps the global random sequence untouched.
class UIParticle : public Component {
public:
    struct Particle {
        Vector2 position; // canvas units from the object's position
        Vector2 velocity;
        float age = 0;
        float size = 0;
        Color color;
    };

    int count = 30;
    Color color = Color::White();
    float lifetime = 1;
    float startSize = 20;
    float speed = 300;
    float gravity = 0;

    void Play();
    // Ends the burst and clears its particles.
    void Stop();
    bool IsPlaying() const { return !particles.empty(); }
    const std::vector<Particle>& Particles() const { return particles; }

    void OnUpdate() override;
    void OnDisable() override { Stop(); }
    void Reflect(FieldVisitor& visitor) override;

private:
    std::vector<Particle> particles;
    RandomGenerator random;
};

} // namespace gatecrash::platform

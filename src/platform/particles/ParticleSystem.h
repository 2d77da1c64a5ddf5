#pragma once

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/particles/MinMaxGradient.h"
#include "platform/particles/Particle.h"
#include "platform/particles/ParticleSystemShapeType.h"
#include "platform/particles/ParticleSystemSimulationSpace.h"
#include "platform/particles/ParticleSystemStopBehavior.h"

#include <span>
#include <vector>

namespace gatecrash::platform {

// A CPU particle emitter: emission over time and in bursts from a shape, particles moved each frame by their
// velocity and gravity until their lifetime runs out. "Children" are the particle systems on objects below
// this one. Each system draws from its own generator, seeded from the global one when it is created, so
// particles never shift the game's random sequence.
class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5; // seconds per emission cycle; below 0.05 counts as 0.05
        bool loop = true;
        float startLifetime = 5;
        float startSpeed = 5;
        float startSize = 1;
        MinMaxGradient startColor{};
        int maxParticles = 1000;
        float gravityModifier = 0; // times world gravity (0, -9.81, 0)
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        bool playOnAwake = true; // plays whenever the object becomes active

        void Reflect(FieldVisitor& v);
    };

    // Emits `count` particles when the cycle's time passes `time`, once per cycle.
    struct Burst {
        float time = 0;
        int count = 30;

        void Reflect(FieldVisitor& v);
    };

    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10; // particles per second
        std::vector<Burst> bursts{};

        void Reflect(FieldVisitor& v);
    };

    // Disabled: particles start at the origin and move along +Z.
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1;
        float angle = 25; // degrees, cone only, clamped to [0, 90]
        Vector3 boxSize = Vector3::One();

        void Reflect(FieldVisitor& v);
    };

    static constexpr Vector3 GRAVITY{0.0f, -9.81f, 0.0f};

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;

    void Reflect(FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    // Starts a cycle on each system that is active and not playing yet; live particles are kept.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits at once, playing or not, up to maxParticles.
    void Emit(int count);

    // True from Play until Stop, or until a non-looping system has emitted its cycle and its particles died.
    bool IsPlaying() const { return playing; }
    bool IsEmitting() const { return emitting; }
    // Emitting or holding live particles.
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    // Positions and velocities are in world space or in this object's local space, as main.simulationSpace
    // says.
    std::span<const Particle> Particles() const { return particles; }

private:
    struct ShapeSample {
        Vector3 position;
        Vector3 direction;
    };
    static constexpr float MIN_DURATION = 0.05f;
    static constexpr int MAX_CYCLES_PER_FRAME = 64;

    std::vector<ParticleSystem*> Family(bool withChildren) const;
    float Duration() const;
    void StartPlaying();
    void Simulate(float deltaTime);
    void AdvanceEmission(float deltaTime);
    void EmitBetween(float from, float to);
    void Spawn();
    ShapeSample SampleShape();
    ShapeSample SampleCone();

    std::vector<Particle> particles;
    RandomGenerator random;
    float time = 0;      // seconds into the current cycle
    float rateCarry = 0; // fraction of a particle owed by the emission rate
    bool playing = false;
    bool emitting = false;
};

} // namespace gatecrash::platform

/*
 * Runs a particle emitter on the CPU, one frame at a time. Each update first moves and expires the
 * live particles, then advances the cycle clock, which turns the stretch of time just passed into
 * rate and burst emission. Both end in Emit, which applies the particle cap and spawns from the
 * shape. Two flags carry the state: emitting drives the clock, while playing also covers the wait
 * for the last particles to die.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gatecrash::platform {
namespace {

const auto registration = ComponentRegistration<ParticleSystem>("ParticleSystem")
                              .Method("Play", &ParticleSystem::Play)
                              .Method("Clear", &ParticleSystem::Clear);

} // namespace

void ParticleSystem::MainModule::Reflect(FieldVisitor& v) {
    Field(v, "duration", duration);
    Field(v, "loop", loop);
    Field(v, "startLifetime", startLifetime);
    Field(v, "startSpeed", startSpeed);
    Field(v, "startSize", startSize);
    Field(v, "startColor", startColor);
    Field(v, "maxParticles", maxParticles);
    Field(v, "gravityModifier", gravityModifier);
    Field(v, "simulationSpace", simulationSpace);
    Field(v, "playOnAwake", playOnAwake);
}

void ParticleSystem::Burst::Reflect(FieldVisitor& v) {
    Field(v, "time", time);
    Field(v, "count", count);
}

void ParticleSystem::EmissionModule::Reflect(FieldVisitor& v) {
    Field(v, "enabled", enabled);
    Field(v, "rateOverTime", rateOverTime);
    Field(v, "bursts", bursts);
}

void ParticleSystem::ShapeModule::Reflect(FieldVisitor& v) {
    Field(v, "enabled", enabled);
    Field(v, "shapeType", shapeType);
    Field(v, "radius", radius);
    Field(v, "angle", angle);
    Field(v, "boxSize", boxSize);
}

void ParticleSystem::Reflect(FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "main", main);
    Field(v, "emission", emission);
    Field(v, "shape", shape);
}

void ParticleSystem::OnCreate() {
    random.InitState(static_cast<std::int32_t>(Random::Global().NextUInt()));
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) StartPlaying();
}

// The clock and the carry can stay as they are, because StartPlaying zeroes them. With playing
// cleared, the next enable can start a fresh cycle.
void ParticleSystem::OnDisable() {
    playing = emitting = false;
    particles.clear();
}

void ParticleSystem::OnUpdate() {
    const float deltaTime = Time::DeltaTime();
    // Moving comes before emitting, so a new particle stays at its spawn point with its full
    // lifetime until the next frame.
    Simulate(deltaTime);
    if (emitting) AdvanceEmission(deltaTime);
    if (playing && !emitting && particles.empty()) playing = false;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren))
        system->StartPlaying();
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    for (ParticleSystem* system : Family(withChildren)) {
        // Clearing playing as well lets a following Play start a new cycle at once, even while old
        // particles are still in flight; OnUpdate keeps moving those.
        system->playing = system->emitting = false;
        if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) system->particles.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren))
        system->particles.clear();
}

void ParticleSystem::Emit(int count) {
    if (main.startLifetime <= 0) return;
    // With a cap of 1000 and 990 live particles, a burst of 30 yields 10. The lower bound of 0
    // covers a cap reduced below the live count.
    const int room = std::max(0, main.maxParticles - ParticleCount());
    for (int i = 0; i < std::min(count, room); ++i)
        Spawn();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    const std::vector<ParticleSystem*> family = Family(withChildren);
    return std::any_of(family.begin(), family.end(),
                       [](const ParticleSystem* s) { return s->emitting || !s->particles.empty(); });
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
    // The cast lets the const IsAlive share this list with Play, Stop and Clear, which change the
    // systems in it.
    if (!withChildren) return {const_cast<ParticleSystem*>(this)};
    return GetSceneObject().GetComponentsInChildren<ParticleSystem>(true);
}

float ParticleSystem::Duration() const {
    // The floor keeps the division in Spawn away from zero and bounds how many cycles fit in a
    // frame.
    return std::max(main.duration, MIN_DURATION);
}

void ParticleSystem::StartPlaying() {
    // A non-looping system still counts as playing while its last particles live, so Play does
    // nothing to it until they are gone or Stop is called.
    if (playing || !GetSceneObject().ActiveInHierarchy()) return;
    playing = emitting = true;
    time = rateCarry = 0;
}

void ParticleSystem::Simulate(float deltaTime) {
    if (particles.empty()) return;
    Vector3 gravity = GRAVITY * main.gravityModifier;
    // Gravity points down in the world, so local particles need it turned into the object's frame;
    // otherwise a tilted object would tilt their fall.
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local)
        gravity = GetTransform().InverseTransformDirection(gravity);
    for (Particle& p : particles) {
        p.remainingLifetime -= deltaTime;
        // Velocity is updated before position, so the new speed already counts this frame: from
        // rest, 0.1 s at -9.81 gives -0.981 and a move of -0.0981.
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
    }
    std::erase_if(particles, [](const Particle& p) { return p.remainingLifetime <= 0; });
}

// Runs the cycle clock over one frame, wrapping (looping) or ending it at the duration.
void ParticleSystem::AdvanceEmission(float deltaTime) {
    const float duration = Duration();
    float remaining = deltaTime;
    // With a duration of 5, a clock at 4.9 and a frame of 0.3, the first pass covers 4.9 to 5 and
    // the second 0 to 0.2. Without looping, the second pass does not happen.
    for (int cycles = 0; remaining > 0 && emitting; ++cycles) {
        // Bounds the work after a long stall: at the shortest duration, 64 cycles cover about 3.2
        // s. The rest of the frame is dropped and the clock stays at 0.
        if (cycles == MAX_CYCLES_PER_FRAME) {
            Log::Warning("ParticleSystem on '" + GetSceneObject().GetName() +
                         "': too many cycles in one frame; emission skipped ahead");
            return;
        }
        // A duration lowered below the clock while playing leaves nothing of the cycle, so it ends
        // in this pass.
        const float left = std::max(0.0f, duration - time);
        const bool reachesEnd = remaining >= left;
        const float to = reachesEnd ? duration : time + remaining;
        // The clock moves on only after this call, so particles spawned here take their gradient
        // colour from the start of the interval.
        EmitBetween(time, to);
        remaining -= reachesEnd ? left : remaining;
        time = to;
        if (!reachesEnd) continue;
        time = 0;
        emitting = main.loop;
    }
}

void ParticleSystem::EmitBetween(float from, float to) {
    if (!emission.enabled) return;
    // The carry makes low rates work across frames: 10 per second at 0.016 s adds 0.16 a frame, so
    // the seventh frame reaches 1.12, emits one and keeps 0.12.
    rateCarry += std::max(0.0f, emission.rateOverTime) * (to - from);
    const float whole = std::floor(rateCarry);
    rateCarry -= whole;
    // Capping while still a float keeps a huge rate within what the int conversion can hold.
    Emit(static_cast<int>(std::min(whole, static_cast<float>(main.maxParticles))));
    // The interval includes its start but not its end, so a burst on the border of two frames
    // fires once, and one at time 0 fires as the cycle begins.
    for (const Burst& burst : emission.bursts)
        if (from <= burst.time && burst.time < to) Emit(burst.count);
}

void ParticleSystem::Spawn() {
    const ShapeSample sample = SampleShape();
    const Transform& transform = GetTransform();
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    Particle p;
    p.position = world ? transform.TransformPoint(sample.position) : sample.position;
    p.velocity =
        (world ? transform.TransformDirection(sample.direction) : sample.direction) * main.startSpeed;
    p.remainingLifetime = p.startLifetime = main.startLifetime;
    p.size = main.startSize;
    p.color = main.startColor.Evaluate(time / Duration(), random.Value());
    particles.push_back(p);
}

ParticleSystem::ShapeSample ParticleSystem::SampleShape() {
    if (!shape.enabled) return {Vector3::Zero(), Vector3::Forward()};
    switch (shape.shapeType) {
    case ParticleSystemShapeType::Sphere: {
        const Vector3 inside = random.InsideUnitSphere();
        const Vector3 direction = inside.Normalized();
        // The direction comes from the point before scaling, so a radius of 0 still sends
        // particles out all ways. The exact centre has no direction and draws a random one.
        return {inside * shape.radius, direction == Vector3::Zero() ? random.OnUnitSphere() : direction};
    }
    case ParticleSystemShapeType::Cone:
        return SampleCone();
    case ParticleSystemShapeType::Box: {
        // Shifting by a half centres the box on the origin, so boxSize gives full edge lengths: 2
        // spans -1 to 1.
        const Vector3 unit(random.Value() - 0.5f, random.Value() - 0.5f, random.Value() - 0.5f);
        return {Vector3::Scale(unit, shape.boxSize), Vector3::Forward()};
    }
    }
    return {Vector3::Zero(), Vector3::Forward()};
}

// A point of the base disc; its direction leans out in proportion to its distance from the axis.
ParticleSystem::ShapeSample ParticleSystem::SampleCone() {
    const Vector2 disc = random.InsideUnitCircle();
    const float angle = Mathf::Clamp(shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad;
    const float spread = std::sin(angle);
    // At the rim the lean equals the cone's angle; halfway out at 25 degrees it is about 13. At 90
    // degrees the disc's centre leaves almost no length to normalise, hence the fallback to +Z.
    const Vector3 direction = Vector3(disc.x * spread, disc.y * spread, std::cos(angle)).Normalized();
    return {Vector3(disc.x, disc.y, 0.0f) * shape.radius,
            direction == Vector3::Zero() ? Vector3::Forward() : direction};
}

} // namespace gatecrash::platform

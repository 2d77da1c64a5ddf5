/*
 * Checks a ParticleSystem by configuring its modules, emitting by hand or by advancing the clock,
 * and then counting or inspecting the live particles. The fixture creates systems that emit
 * nothing by themselves and whose particles outlive the tests, so a count equals what a test asked
 * for unless it shortens the lifetime. Where the values are random, the tests check bounds, shares
 * or a set of permitted results instead of exact numbers.
 */
#include "platform/particles/ParticleSystem.h"
#include "platform/data/SceneData.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <ostream>

using namespace gatecrash::platform;

namespace {

class ParticleSystemTest : public gatecrash::testing::EngineFixture {
protected:
    // A quiet system: nothing emitted unless a test asks for it.
    ParticleSystem& Make(SceneObject& object) {
        auto& system = object.AddComponent<ParticleSystem>();
        system.emission.rateOverTime = 0;
        // Longer than any test here advances the clock, so particles die just in the tests that
        // set a shorter lifetime.
        system.main.startLifetime = 10;
        return system;
    }
    ParticleSystem& Make(const char* name = "FX", Transform* parent = nullptr) {
        return Make(Create(name, parent));
    }
};

// Fixed-mode keys at 0.5 and 1 split the time axis in two halves: the brightened colour and the plain one.
TEST_F(ParticleSystemTest, RandomColorGradientGivesEachKeyItsShareOfParticles) {
    const Color bright(1.9606782f, 0, 0);
    const Color plain(1, 0, 0);
    Gradient gradient;
    gradient.mode = GradientMode::Fixed;
    gradient.SetKeys({{bright, 0.5f}, {plain, 1.0f}}, {{1, 0}, {1, 1}});
    auto& system = Make();
    // The limit applies to live particles, so it has to admit the whole batch.
    system.main.maxParticles = 20000;
    system.main.startColor = MinMaxGradient::RandomColor(gradient);
    system.Emit(20000);

    int brightCount = 0;
    int plainCount = 0;
    for (const Particle& p : system.Particles()) {
        // Fixed mode does not blend keys, so exact comparison works. The sum of the two counts
        // then proves that no particle got a third colour.
        brightCount += p.color == bright;
        plainCount += p.color == plain;
    }
    EXPECT_EQ(brightCount + plainCount, 20000);
    // An even split of 20000 draws has a standard deviation of sqrt(20000 * 0.25), about 71.
    EXPECT_NEAR(brightCount, 10000, 300); // about 4 standard deviations
}

TEST_F(ParticleSystemTest, StartColorModes) {
    Gradient ramp;
    ramp.SetKeys({{Color::Black(), 0}, {Color::White(), 1}}, {{1, 0}, {1, 1}});
    MinMaxGradient constant(Color::Red());
    MinMaxGradient two(Color::Black(), Color::White());
    MinMaxGradient overTime(ramp);
    // Evaluate takes the time first and the random value second. The two differ in these calls, so
    // the result shows which one a mode uses: a constant uses neither, two colours and RandomColor
    // follow the random value, and a plain gradient follows the time.
    EXPECT_EQ(constant.Evaluate(0.7f, 0.2f), Color::Red());
    EXPECT_FLOAT_EQ(two.Evaluate(0.7f, 0.25f).g, 0.25f);
    EXPECT_FLOAT_EQ(overTime.Evaluate(0.7f, 0.25f).g, 0.7f);
    EXPECT_FLOAT_EQ(MinMaxGradient::RandomColor(ramp).Evaluate(0.7f, 0.25f).g, 0.25f);
}

struct BurstCase {
    bool loop;
    float seconds;
    int expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BurstCase. It makes a failing case readable.
void PrintTo(const BurstCase& c, std::ostream* os) {
    *os << (c.loop ? "looping" : "once") << " for " << c.seconds << " s";
}

class ParticleBurstTest : public ParticleSystemTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(ParticleBurstTest, BurstsEmitTheirCountsOncePerCycle) {
    const BurstCase c = GetParam();
    auto& system = Make();
    system.main.duration = 1;
    system.main.loop = c.loop;
    // A cycle of 1 s emits 30 at its start and 10 halfway. Looping for 1.25 s gives 40 + 30 = 70
    // and for 2.75 s gives 3 * 40 = 120; without looping the total stays at 40 however long it
    // runs.
    system.emission.bursts = {{0, 30}, {0.5f, 10}};
    Advance(c.seconds);
    EXPECT_EQ(system.ParticleCount(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cycles, ParticleBurstTest,
                         ::testing::Values(BurstCase{false, 0.25f, 30}, BurstCase{false, 0.75f, 40},
                                           BurstCase{false, 3.0f, 40}, BurstCase{true, 1.25f, 70},
                                           BurstCase{true, 2.75f, 120}));

TEST_F(ParticleSystemTest, RateOverTimeAndMaxParticles) {
    auto& system = Make();
    system.emission.rateOverTime = 10;
    // The tenth particle is due at exactly 1 s; the extra millisecond keeps rounding from leaving
    // the count at 9.
    Advance(1.0f + 1e-3f);
    EXPECT_EQ(system.ParticleCount(), 10);
    system.main.maxParticles = 12;
    // Another second would bring the count to 20, but the limit of 12 lets just two more in.
    Advance(1.0f);
    EXPECT_EQ(system.ParticleCount(), 12);
}

TEST_F(ParticleSystemTest, StopEmittingLetsParticlesFinishAndClearEmptiesAtOnce) {
    auto& system = Make();
    system.main.startLifetime = 0.5f;
    system.emission.bursts = {{0, 5}};
    Step();
    system.Stop();
    // Playing ends with the stop, while the system stays alive for as long as it has particles.
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(system.IsAlive());
    EXPECT_EQ(system.ParticleCount(), 5);
    Advance(0.6f);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsAlive());

    // Playing again starts a new cycle, so the burst at time 0 fires a second time.
    system.Play();
    Step();
    ASSERT_EQ(system.ParticleCount(), 5);
    system.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, WithChildrenReachesSystemsBelow) {
    auto& parent = Make("Parent");
    auto& child = Make("Child", &parent.GetTransform());
    child.Emit(3);
    // The first argument says whether systems below are included.
    parent.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_EQ(child.ParticleCount(), 3);
    // The parent has been stopped and has no particles of its own, so it counts as alive through
    // its child's three.
    EXPECT_TRUE(parent.IsAlive());

    parent.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_EQ(child.ParticleCount(), 0);
    // Without arguments, Play and the later Clear include the children.
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    child.Emit(2);
    parent.Clear();
    EXPECT_EQ(child.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, NonLoopingSystemStopsPlayingWhenItsParticlesAreGone) {
    auto& system = Make();
    system.main.duration = 1;
    system.main.loop = false;
    system.main.startLifetime = 0.5f;
    // The particle appears at 0.9 s and dies at 1.4 s. At 1.2 s the cycle is over but the particle
    // still holds the system in the playing state; at 1.5 s it is gone and playing ends by itself.
    system.emission.bursts = {{0.9f, 1}};
    Advance(1.2f);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_FALSE(system.IsEmitting());
    Advance(0.3f);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, ParticlesMoveUnderGravityAndDieAtTheEndOfTheirLifetime) {
    auto& system = Make();
    system.shape.enabled = false; // straight along +Z
    system.main.startSpeed = 2;
    system.main.startSize = 0.3f;
    system.main.gravityModifier = 1;
    system.main.startLifetime = 1;
    system.Emit(1);
    // Small steps of 0.01 s keep the integration close to the exact values: z = 2 * 0.5 = 1 and a
    // downward speed of 9.81 * 0.5 = 4.905.
    Advance(0.5f, 0.01f);
    ASSERT_EQ(system.ParticleCount(), 1);
    const Particle& p = system.Particles()[0];
    EXPECT_NEAR(p.position.z, 1.0f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-3f);
    EXPECT_NEAR(p.remainingLifetime, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(p.size, 0.3f);
    // Brings the age to 1.01 s, just past the lifetime of 1 s.
    Advance(0.51f, 0.01f);
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    auto& local = Make("Local");
    auto& world = Make("World");
    for (ParticleSystem* system : {&local, &world}) {
        system->shape.enabled = false;
        // With no shape and no speed a particle sits exactly on the emitter's origin, so the
        // positions below differ just by the space they are stored in.
        system->main.startSpeed = 0;
        system->GetTransform().SetPosition({10, 0, 0});
    }
    world.main.simulationSpace = ParticleSystemSimulationSpace::World;
    local.Emit(1);
    world.Emit(1);
    // A local particle is stored relative to its emitter and a world particle by its place in the
    // scene, although both were emitted from (10, 0, 0).
    EXPECT_EQ(local.Particles()[0].position, Vector3::Zero());
    EXPECT_EQ(world.Particles()[0].position, Vector3(10, 0, 0));
}

TEST_F(ParticleSystemTest, ShapesEmitFromInsideTheirVolume) {
    auto& system = Make();
    system.main.maxParticles = 3000;
    system.shape.radius = 2;
    system.shape.shapeType = ParticleSystemShapeType::Sphere;
    system.Emit(1000);
    system.shape.shapeType = ParticleSystemShapeType::Cone;
    system.shape.angle = 30;
    system.Emit(1000);
    system.shape.shapeType = ParticleSystemShapeType::Box;
    system.shape.boxSize = {1, 2, 4};
    system.Emit(1000);
    // No time passes between the three batches, so the particles keep their emission order: 0 to
    // 999 sphere, 1000 to 1999 cone, 2000 to 2999 box.
    const auto particles = system.Particles();
    for (int i = 0; i < 1000; ++i) {
        const Particle& sphere = particles[i];
        EXPECT_LE(sphere.position.Magnitude(), 2.0f + 1e-4f);
        EXPECT_NEAR(sphere.velocity.Magnitude(), 5.0f, 1e-3f);
        const Particle& cone = particles[1000 + i];
        // Cone particles start on the base plane and spread by direction, at most the set 30
        // degrees away from +Z.
        EXPECT_FLOAT_EQ(cone.position.z, 0.0f);
        EXPECT_LE(Vector3::Angle(Vector3::Forward(), cone.velocity), 30.0f + 1e-2f);
        const Particle& box = particles[2000 + i];
        // The box is centred on the emitter, so a depth of 4 reaches 2 to either side.
        EXPECT_LE(std::abs(box.position.z), 2.0f);
        EXPECT_EQ(box.velocity, Vector3(0, 0, 5));
    }
}

TEST_F(ParticleSystemTest, PlayOnAwakePlaysOnEachActivationAndDeactivationClears) {
    auto& object = Create("Burst");
    // Deactivated before the system is added, so that its first activation happens later, with the
    // burst already set.
    object.SetActive(false);
    auto& system = Make(object);
    system.Play();
    EXPECT_FALSE(system.IsPlaying()); // inactive systems do not play
    system.emission.bursts = {{0, 4}};
    object.SetActive(true);
    EXPECT_TRUE(system.IsPlaying());
    Step();
    EXPECT_EQ(system.ParticleCount(), 4);
    object.SetActive(false);
    // No Step comes before this check: deactivating must clear the particles at once.
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsPlaying());

    // With the flag off, another activation must leave the system stopped.
    system.main.playOnAwake = false;
    object.SetActive(true);
    EXPECT_FALSE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, ModulesLoadFromSceneData) {
    const char* text = R"({ "objects": [ { "name": "Burst", "transform": { "position": [0, 3, 0] },
        "components": [ { "type": "ParticleSystem",
            "main": { "duration": 1, "loop": false, "startLifetime": 2, "startSpeed": 1, "startSize": 0.2,
                      "simulationSpace": "World", "gravityModifier": 0,
                      "startColor": { "mode": "RandomColor", "gradient": { "mode": "Fixed",
                          "colorKeys": [ { "color": [2, 0, 0], "time": 0.5 }, { "color": [1, 0, 0], "time": 1 } ],
                          "alphaKeys": [ { "alpha": 1, "time": 0 }, { "alpha": 1, "time": 1 } ] } } },
            "emission": { "rateOverTime": 0, "bursts": [ { "time": 0, "count": 50 } ] },
            "shape": { "shapeType": "Sphere", "radius": 0.5 } } ] } ] })";
    const auto data = SceneData::Parse(text, "burst.json");
    ASSERT_TRUE(data.has_value());
    SceneData::Load(*data, Scene());
    auto* system = Scene().FindObjectOfType<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    Step();
    ASSERT_EQ(system->ParticleCount(), 50);
    for (const Particle& p : system->Particles()) {
        EXPECT_TRUE(p.color == Color(2, 0, 0) || p.color == Color(1, 0, 0));
        // After one frame a particle may lie the radius of 0.5 plus one frame of travel at speed
        // 1, about 0.517 in all, from its origin. The positions are in world space, so the
        // distance is measured from the object's own place at (0, 3, 0).
        EXPECT_LE((p.position - Vector3(0, 3, 0)).Magnitude(), 0.5f + 1.0f / 60 + 1e-4f);
        EXPECT_FLOAT_EQ(p.size, 0.2f);
    }
    EXPECT_FALSE(Logs().HasErrors());
}

} // namespace

#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <array>
#include <cstdint>

namespace gatecrash::platform {

// xoshiro128** seeded through splitmix32. Integer ranges [min, max) are unbiased and never yield max;
// float ranges [min, max] may yield both ends.
class RandomGenerator {
public:
    struct State {
        std::array<std::uint32_t, 4> s{};
        bool operator==(const State&) const = default;
    };

    RandomGenerator() { InitState(0); }
    explicit RandomGenerator(std::int32_t seed) { InitState(seed); }

    void InitState(std::int32_t seed);
    const State& GetState() const { return state; }
    void SetState(const State& value) { state = value; }

    std::uint32_t NextUInt();
    // Uniform in [0, bound); bound 0 gives 0.
    std::uint32_t NextBelow(std::uint32_t bound);
    // [min, max); max <= min gives min.
    int Range(int min, int max);
    // [min, max], either order.
    float Range(float min, float max);
    // [0, 1] inclusive.
    float Value();
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();

private:
    State state;
};

// The current engine's global generator, as gameplay code reaches it.
class Random {
public:
    static RandomGenerator& Global();
    static void InitState(std::int32_t seed) { Global().InitState(seed); }
    static RandomGenerator::State GetState() { return Global().GetState(); }
    static void SetState(const RandomGenerator::State& state) { Global().SetState(state); }
    static int Range(int min, int max) { return Global().Range(min, max); }
    static float Range(float min, float max) { return Global().Range(min, max); }
    static float Value() { return Global().Value(); }
    static Vector2 InsideUnitCircle() { return Global().InsideUnitCircle(); }
    static Vector3 InsideUnitSphere() { return Global().InsideUnitSphere(); }
};

} // namespace gatecrash::platform

/*
 * Generates random integers from a four-word state and derives bounded integers, floats and points
 * from them. The same seed and the same order of calls give the same results, so adding or
 * removing a draw shifts what follows it. Random::Global uses the current engine's generator, or
 * one shared fallback seeded with 0 when no engine is current.
 */
#include "platform/core/Random.h"

#include "platform/core/Engine.h"

#include <cmath>

namespace gatecrash::platform {
namespace {

std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// Advances z in place, so InitState gets a new word from each call. The mixing is one-to-one, so
// the four words differ and the state cannot become all zero, which would make the generator yield
// only zeros.
std::uint32_t SplitMix32(std::uint32_t& z) {
    z += 0x9E3779B9u;
    std::uint32_t x = z;
    x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
    x = (x ^ (x >> 13)) * 0xC2B2AE35u;
    return x ^ (x >> 16);
}

// 24 bits of mantissa: 2^24 + 1 equally likely values cover [0, 1] with both ends.
constexpr std::uint32_t FLOAT_STEPS = 1u << 24;

} // namespace

void RandomGenerator::InitState(std::int32_t seed) {
    std::uint32_t z = static_cast<std::uint32_t>(seed);
    for (auto& word : state.s)
        word = SplitMix32(z);
}

std::uint32_t RandomGenerator::NextUInt() {
    auto& s = state.s;
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

std::uint32_t RandomGenerator::NextBelow(std::uint32_t bound) {
    if (bound == 0) return 0;
    // Lemire's multiply-and-reject: unbiased without division in the common case.
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * bound;
    auto low = static_cast<std::uint32_t>(m);
    if (low < bound) {
        // This is 2^32 mod bound, computed in 32 bits. For bound 6 it is 4, so draws whose low
        // half is 0 to 3 are repeated and each result keeps an equal share of inputs.
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextUInt()) * bound;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    // The subtraction is done in 64 bits because the span may exceed int: the full int range gives
    // 2^32 - 1, which still fits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + NextBelow(span));
}

float RandomGenerator::Value() {
    return static_cast<float>(NextBelow(FLOAT_STEPS + 1)) / FLOAT_STEPS;
}

float RandomGenerator::Range(float min, float max) {
    return min + (max - min) * Value();
}

Vector2 RandomGenerator::InsideUnitCircle() {
    // Points from the square that miss the circle are redrawn, which keeps the density even but
    // makes the number of draws vary.
    for (;;) {
        Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 RandomGenerator::InsideUnitSphere() {
    for (;;) {
        Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 RandomGenerator::OnUnitSphere() {
    for (;;) {
        Vector3 p = InsideUnitSphere();
        // Points within 0.001 of the centre are redrawn, as they are too short to give a reliable
        // direction.
        if (p.SqrMagnitude() > 1e-6f) return p.Normalized();
    }
}

RandomGenerator& Random::Global() {
    if (Engine* engine = Engine::TryCurrent()) return engine->GetRandom();
    static RandomGenerator fallback;
    return fallback;
}

} // namespace gatecrash::platform

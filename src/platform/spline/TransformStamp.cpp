/*
 * Folds the address and version of each transform, from the object up to its root, into one
 * order-dependent number and compares it with the last.
 */
#include "platform/spline/TransformStamp.h"

#include "platform/core/Transform.h"

namespace gatecrash::platform {

namespace {

constexpr std::uint64_t MIX = 0x9E3779B97F4A7C15ull;

std::uint64_t Mix(std::uint64_t seed, std::uint64_t value) {
    return (seed ^ (value + MIX + (seed << 6) + (seed >> 2))) * MIX;
}

} // namespace

bool TransformStamp::Refresh(const Transform& transform) {
    std::uint64_t next = 0;
    for (const Transform* t = &transform; t; t = t->Parent())
        next = Mix(Mix(next, reinterpret_cast<std::uintptr_t>(t)), t->Version());
    // The first call has nothing to compare with, so it reports a change.
    const bool changed = !valid || next != digest;
    digest = next;
    valid = true;
    return changed;
}

} // namespace gatecrash::platform

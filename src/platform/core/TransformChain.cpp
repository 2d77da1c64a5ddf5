/*
 * Walks up parent links to fingerprint a chain of transforms or to count its ancestors.
 */
#include "platform/core/TransformChain.h"

#include "platform/core/Transform.h"

namespace gatecrash::platform {
namespace {
constexpr std::uint64_t FNV_OFFSET = 1469598103934665603ull;
constexpr std::uint64_t FNV_PRIME = 1099511628211ull;
constexpr std::uint64_t STOP_MISSING = 0x9e3779b97f4a7c15ull;

// Multiplying after each xor makes the result depend on the order of the values, not just on which
// ones occur.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    return (hash ^ value) * FNV_PRIME;
}
} // namespace

std::uint64_t ChainSignature(const Transform& from, const Transform* stop) {
    std::uint64_t hash = FNV_OFFSET;
    const Transform* t = &from;
    for (; t && t != stop; t = t->Parent()) {
        hash = Mix(hash, reinterpret_cast<std::uintptr_t>(t));
        hash = Mix(hash, t->Version());
    }
    // The walk ran past the root without meeting stop; the extra value sets this hash apart from
    // that of a chain which ended at it.
    return stop && t != stop ? Mix(hash, STOP_MISSING) : hash;
}

// A transform without a parent has depth 0.
int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.Parent(); t; t = t->Parent())
        ++depth;
    return depth;
}

} // namespace gatecrash::platform

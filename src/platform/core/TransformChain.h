#pragma once

#include <cstdint>

namespace gatecrash::platform {

class Transform;

// A fingerprint of the transforms from `from` up to (not including) `stop`: each one's identity and change
// count. It changes whenever any of them changes or the chain is re-parented; with a `stop` that is no longer
// an ancestor it differs from every fingerprint taken while it was.
std::uint64_t ChainSignature(const Transform& from, const Transform* stop = nullptr);

// Number of ancestors.
int Depth(const Transform& transform);

} // namespace gatecrash::platform

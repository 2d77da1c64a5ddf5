#pragma once

#include <cstdint>

namespace gatecrash::platform {

class Transform;

// Tells whether an object's world placement may have changed: a digest of every transform up its parent chain
// and of their change counters, cheap enough to check on each query.
class TransformStamp {
public:
    // True (and remembers the new digest) when the chain changed since the last call.
    bool Refresh(const Transform& transform);

private:
    std::uint64_t digest = 0;
    bool valid = false;
};

} // namespace gatecrash::platform

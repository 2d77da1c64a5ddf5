#pragma once

#include "platform/core/Transform.h"

#include <LinearMath/btVector3.h>

#include <cstdint>

namespace gatecrash::platform {

// What the transform sync finds for one body (see BodyProxy::Read and Place).
struct BodySync {
    Transform::WorldPose pose; // the transform's, when moved
    std::uint64_t signature = 0;
    int depth = 0;
    bool layerChanged = false;
    bool moved = false;        // code moved the transform since the last sync
    bool refused = false;      // to a pose the body cannot take
    bool rescaled = false;     // found by Place: the colliders must be rebuilt
    bool depthChanged = false; // likewise: the bodies' order must be worked out again
    bool boxReady = false;     // found by ReadBox: the broadphase box for the new pose
    btVector3 boxMin;
    btVector3 boxMax;
};

} // namespace gatecrash::platform

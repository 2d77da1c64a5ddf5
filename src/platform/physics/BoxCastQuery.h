#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/QueryTriggerInteraction.h"

namespace gatecrash::platform {

// The arguments of one box cast, for casts asked for ahead (PhysicsWorld::PrefetchBoxCasts).
struct BoxCastQuery {
    static constexpr int ALL_LAYERS = -1;
    Vector3 center;
    Vector3 halfExtents;
    Vector3 direction;
    Quaternion orientation = Quaternion::Identity();
    float maxDistance = 0.0f;
    int layerMask = ALL_LAYERS;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
};

} // namespace gatecrash::platform

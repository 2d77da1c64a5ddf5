#pragma once

namespace gatecrash::platform {

// Whether a ray or box cast may stop at trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal = 0, // as Physics::QueriesHitTriggers() says
    Ignore = 1,
    Collide = 2,
};

} // namespace gatecrash::platform

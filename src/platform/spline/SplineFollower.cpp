/*
 * Moves the follower each frame by speed times frame time, letting Travel turn that distance into
 * a percent. On a spline 20 units long, 2 units from 0.1 lead to 0.2.
 */
#include "platform/spline/SplineFollower.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace gatecrash::platform {

namespace {
const auto registration = ComponentRegistration<SplineFollower>("SplineFollower")
                              .Method("RebuildImmediate", &SplineFollower::RebuildImmediate);
} // namespace

void SplineFollower::OnUpdate() {
    if (!follow || !spline) return;
    SetPercent(spline->Travel(GetPercent(), followSpeed * GetEngine().GetTime().deltaTime));
}

void SplineFollower::Reflect(FieldVisitor& v) {
    SplineTracer::Reflect(v);
    Field(v, "followSpeed", followSpeed);
    Field(v, "follow", follow);
}

} // namespace gatecrash::platform

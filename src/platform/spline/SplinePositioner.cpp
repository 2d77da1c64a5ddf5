/*
 * Registers the component under its name and exposes its immediate rebuild as a method callable by
 * name.
 */
#include "platform/spline/SplinePositioner.h"

#include "platform/core/TypeRegistry.h"

namespace gatecrash::platform {

namespace {
const auto registration = ComponentRegistration<SplinePositioner>("SplinePositioner")
                              .Method("RebuildImmediate", &SplinePositioner::RebuildImmediate);
} // namespace

} // namespace gatecrash::platform

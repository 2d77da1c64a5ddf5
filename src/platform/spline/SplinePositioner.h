#pragma once

#include "platform/spline/SplineTracer.h"

namespace gatecrash::platform {

// An object held at a percent of a spline; it moves only when told (or when the spline changes shape).
class SplinePositioner : public SplineTracer {};

} // namespace gatecrash::platform

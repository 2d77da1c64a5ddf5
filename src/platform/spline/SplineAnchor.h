#pragma once

#include "platform/core/Component.h"

namespace gatecrash::platform {

// A marker in a road piece: where a joined spline passes. It holds no data; its object's world position is
// the point, and its place in the hierarchy is its place along the spline.
class SplineAnchor : public Component {};

} // namespace gatecrash::platform

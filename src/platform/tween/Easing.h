#pragma once

#include "platform/tween/Ease.h"

namespace gatecrash::platform {

// The easing curves: each maps progress t in [0, 1] to an eased fraction, 0 at t = 0 and 1 at t = 1
// (Back and Elastic overshoot in between).
class Easing {
public:
    static float Evaluate(Ease ease, float t);
};

} // namespace gatecrash::platform

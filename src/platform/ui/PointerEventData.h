#pragma once

#include "platform/math/Vector2.h"

namespace gatecrash::platform {

// The pointer as one UI event sees it; positions are screen pixels, origin bottom left.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    // Movement since the previous event of this press.
    Vector2 delta;
};

} // namespace gatecrash::platform

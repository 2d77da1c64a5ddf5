#pragma once

#include "platform/core/SceneEvent.h"

namespace gatecrash {

// Raised with the taken gate's number; listeners are bound in scene data.
class GateEvent : public platform::SceneEvent<int> {};

} // namespace gatecrash

#pragma once

#include "platform/core/Component.h"

namespace gatecrash::QELSDK {

// Marks the medium-rectangle ad's place in the scene; an ad integration looks it up.
class QELMRecAd : public platform::Component {};

} // namespace gatecrash::QELSDK

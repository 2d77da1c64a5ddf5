#pragma once

#include "platform/core/Component.h"

namespace gatecrash::QELSDK {

// Marks the rewarded ad's place in the scene; an ad integration looks it up.
class QELRewardedAd : public platform::Component {};

} // namespace gatecrash::QELSDK

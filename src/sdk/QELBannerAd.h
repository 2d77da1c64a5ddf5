#pragma once

#include "platform/core/Component.h"

namespace gatecrash::QELSDK {

// Marks the banner ad's place in the scene; an ad integration looks it up.
class QELBannerAd : public platform::Component {};

} // namespace gatecrash::QELSDK

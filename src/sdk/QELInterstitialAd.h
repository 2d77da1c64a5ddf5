#pragma once

#include "platform/core/Component.h"

namespace gatecrash::QELSDK {

// Marks the interstitial ad's place in the scene; an ad integration looks it up.
class QELInterstitialAd : public platform::Component {};

} // namespace gatecrash::QELSDK

/*
 * Registers the rewarded ad marker as a component under its name.
 */
#include "sdk/QELRewardedAd.h"

#include "platform/core/TypeRegistry.h"

namespace {
const auto registration =
    gatecrash::platform::ComponentRegistration<gatecrash::QELSDK::QELRewardedAd>("QELRewardedAd");
}

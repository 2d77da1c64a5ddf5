/*
 * Registers the medium-rectangle ad marker as a component under its name.
 */
#include "sdk/QELMRecAd.h"

#include "platform/core/TypeRegistry.h"

namespace {
const auto registration =
    gatecrash::platform::ComponentRegistration<gatecrash::QELSDK::QELMRecAd>("QELMRecAd");
}

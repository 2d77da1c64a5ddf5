/*
 * Registers the GemsManager component by name during static initialisation.
 */
#include "currency/GemsManager.h"

#include "platform/core/TypeRegistry.h"

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<GemsManager>("GemsManager");
}

} // namespace gatecrash

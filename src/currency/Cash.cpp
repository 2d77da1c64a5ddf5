/*
 * Registers the cash pickup type under the name "Cash".
 */
#include "currency/Cash.h"

#include "platform/core/TypeRegistry.h"

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<Cash>("Cash");
}

} // namespace gatecrash

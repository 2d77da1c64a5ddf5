/*
 * Registers the coin manager type under the name "CoinsManager".
 */
#include "currency/CoinsManager.h"

#include "platform/core/TypeRegistry.h"

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<CoinsManager>("CoinsManager");
}

} // namespace gatecrash

/*
 * Registers the coin pickup type under the name "Coin".
 */
#include "currency/Coin.h"

#include "platform/core/TypeRegistry.h"

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<Coin>("Coin");
}

} // namespace gatecrash

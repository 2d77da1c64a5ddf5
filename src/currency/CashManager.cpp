/*
 * Registers the cash manager type under the name "CashManager".
 */
#include "currency/CashManager.h"

#include "platform/core/TypeRegistry.h"

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<CashManager>("CashManager");
}

} // namespace gatecrash

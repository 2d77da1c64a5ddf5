/*
 * Registers the Gem component by name during static initialisation.
 */
#include "currency/Gem.h"

#include "platform/core/TypeRegistry.h"

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<Gem>("Gem");
}

} // namespace gatecrash

/*
 * Gives gems a manager type with its own static inst.
 */
#pragma once

#include "currency/PublishedCurrencyManager.h"

namespace gatecrash {

class GemsManager : public PublishedCurrencyManager<GemsManager> {};

} // namespace gatecrash

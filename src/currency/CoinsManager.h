/*
 * Gives coins their own manager type, with behaviour inherited from PublishedCurrencyManager.
 */
#pragma once

#include "currency/PublishedCurrencyManager.h"

namespace gatecrash {

class CoinsManager : public PublishedCurrencyManager<CoinsManager> {};

} // namespace gatecrash

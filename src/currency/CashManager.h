/*
 * Gives cash its own manager type, with behaviour inherited from PublishedCurrencyManager.
 */
#pragma once

#include "currency/PublishedCurrencyManager.h"

namespace gatecrash {

class CashManager : public PublishedCurrencyManager<CashManager> {};

} // namespace gatecrash

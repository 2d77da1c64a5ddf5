#pragma once

#include "currency/CurrencyType.h"

namespace gatecrash {

class CurrencyManager;

// The scene's manager of a currency; null when the scene lacks it.
CurrencyManager* ManagerOf(CurrencyType type);

} // namespace gatecrash

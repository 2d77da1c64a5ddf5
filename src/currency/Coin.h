#pragma once

#include "currency/CurrencyItem.h"

namespace gatecrash {

// A coin pickup: a distinct kind for scene data, nothing more.
class Coin : public CurrencyItem {};

} // namespace gatecrash

#pragma once

#include "currency/CurrencyItem.h"

namespace gatecrash {

// A cash pickup: a distinct kind for scene data, nothing more.
class Cash : public CurrencyItem {};

} // namespace gatecrash

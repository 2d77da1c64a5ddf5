#pragma once

#include "currency/CurrencyItem.h"

namespace gatecrash {

// A gem pickup: a distinct kind for scene data, nothing more.
class Gem : public CurrencyItem {};

} // namespace gatecrash

#pragma once

#include "platform/core/FieldVisitor.h"

#include <string>

namespace gatecrash {

// The value's name is also the prefs key of the total.
enum class CurrencyType { Coin = 0, Gem = 1, Cash = 2 };

} // namespace gatecrash

GATECRASH_ENUM_NAMES(gatecrash::CurrencyType, {"Coin", 0}, {"Gem", 1}, {"Cash", 2});

namespace gatecrash {

// The prefs key of the total.
std::string CurrencyName(CurrencyType type);

} // namespace gatecrash

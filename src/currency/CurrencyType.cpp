/*
 * Supplies the enum value's registered name, under which totals are stored.
 */
#include "currency/CurrencyType.h"

namespace gatecrash {

std::string CurrencyName(CurrencyType type) {
    return platform::EnumName(type);
}

} // namespace gatecrash

#include "currency/CurrencyType.h"

namespace gatecrash {

std::string CurrencyName(CurrencyType type) {
    for (const auto& entry : platform::EnumTraits<CurrencyType>::entries)
        if (entry.value == static_cast<int>(type)) return std::string(entry.name);
    return std::to_string(static_cast<int>(type));
}

} // namespace gatecrash

/*
 * Maps a currency type to the published instance of its manager class; anything but Gem and Cash,
 * Coin included, yields the coins manager.
 */
#include "currency/CurrencyManagers.h"

#include "currency/CashManager.h"
#include "currency/CoinsManager.h"
#include "currency/GemsManager.h"

namespace gatecrash {

CurrencyManager* ManagerOf(CurrencyType type) {
    switch (type) {
    case CurrencyType::Gem:
        return GemsManager::inst.Get();
    case CurrencyType::Cash:
        return CashManager::inst.Get();
    default:
        return CoinsManager::inst.Get();
    }
}

} // namespace gatecrash

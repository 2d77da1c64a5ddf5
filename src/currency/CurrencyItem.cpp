/*
 * Handles a pickup from touch to removal: a trigger by the player leads to Collect, which settles
 * the value, credits the currency's manager, reports the event, releases the effect and switches
 * the item off. If a needed manager is absent it logs an error and leaves the item active.
 */
#include "currency/CurrencyItem.h"

#include "currency/CoinsManager.h"
#include "currency/CurrencyManagers.h"
#include "platform/core/Core.h"
#include "platform/device/HapticPreset.h"
#include "platform/device/Haptics.h"
#include "platform/physics/Collider.h"

namespace gatecrash {

using platform::Log;

namespace {
const auto registration = platform::ComponentRegistration<CurrencyItem>("CurrencyItem");
}

void CurrencyItem::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "currencyType", currencyType);
    Field(v, "effect", effect);
    Field(v, "randomValue", randomValue);
    Field(v, "value", value);
}

const platform::GameEventKind& CurrencyItem::PickupKind(CurrencyType type) {
    switch (type) {
    case CurrencyType::Gem:
        return PICKUP_GEM;
    case CurrencyType::Cash:
        return PICKUP_CASH;
    // Any type other than gem or cash is reported as a coin.
    default:
        return PICKUP_COIN;
    }
}

void CurrencyItem::OnTriggerBegin(platform::Collider& other) {
    if (other.GetSceneObject().GetTag() == "Player") Collect();
}

void CurrencyItem::Collect() {
    // A value of 0 means "not set" and is drawn at random too.
    if (randomValue || value == 0) {
        CoinsManager* coins = CoinsManager::inst.Get();
        if (!coins)
            return Log::Error("CurrencyItem: the scene has no CoinsManager to draw a value; pickup ignored.");
        // The range comes from the coins manager whatever the currency; the + 1 lets maxItemCount
        // itself be drawn.
        value = platform::Random::Range(coins->minItemValue, coins->maxItemCount + 1);
    }
    platform::Haptics::Play(platform::HapticPreset::MediumImpact);
    CurrencyManager* manager = ManagerOf(currencyType);
    if (!manager)
        return Log::Error("CurrencyItem: the scene has no manager for " + CurrencyName(currencyType) +
                          "; pickup ignored.");
    manager->AddValue(value, GetTransform().Position());
    PickupKind(currencyType)("value=" + std::to_string(value));
    if (effect) {
        // Detached first, because a child would be hidden along with the item below.
        effect->GetTransform().SetParent(nullptr, true);
        effect->SetActive(true);
    }
    GetSceneObject().SetActive(false);
}

} // namespace gatecrash

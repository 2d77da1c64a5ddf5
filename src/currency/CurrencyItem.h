#pragma once

#include "currency/CurrencyType.h"
#include "platform/core/Component.h"
#include "platform/core/GameEvents.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gatecrash {

// What a player sees happen here (details in the README's event table).
inline const platform::GameEventKind PICKUP_COIN{"pickup-coin"};
inline const platform::GameEventKind PICKUP_GEM{"pickup-gem"};
inline const platform::GameEventKind PICKUP_CASH{"pickup-cash"};

// A pickup on the road: the player touching it adds its value to the manager of its currency.
class CurrencyItem : public platform::Component {
public:
    CurrencyType currencyType = CurrencyType::Coin;
    platform::Ref<platform::SceneObject> effect;
    bool randomValue = false;
    int value = 2;

    void Reflect(platform::FieldVisitor& v) override;
    void OnTriggerBegin(platform::Collider& other) override;

private:
    void Collect();
    static const platform::GameEventKind& PickupKind(CurrencyType type);
};

} // namespace gatecrash

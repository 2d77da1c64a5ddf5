#pragma once

#include "currency/CurrencyType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gatecrash {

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
};

} // namespace gatecrash

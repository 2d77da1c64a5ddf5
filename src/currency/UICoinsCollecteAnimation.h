#pragma once

#include "currency/CurrencyType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace gatecrash {

namespace platform {
class Image;
class RectTransform;
} // namespace platform

// Bursts the child images out, flies each to its currency's HUD icon, and may reload the level afterwards.
class UICoinsCollecteAnimation : public platform::Component {
public:
    CurrencyType currencyType = CurrencyType::Coin;
    bool reloadAfterFinish = false;
    float delay = 1.0f;
    std::vector<platform::Ref<platform::RectTransform>> coinsImages;

    void Reflect(platform::FieldVisitor& v) override;
    void OnStart() override;

private:
    void CollectChildren();
    void OnBurstsOver();
};

} // namespace gatecrash

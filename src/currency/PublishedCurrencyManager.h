#pragma once

#include "currency/CurrencyManager.h"
#include "platform/core/Ref.h"

namespace gatecrash {

// A concrete currency manager that publishes itself as `inst` once its total is loaded and shown.
template <class Self> class PublishedCurrencyManager : public CurrencyManager {
public:
    inline static platform::Ref<Self> inst;

    void OnCreate() override {
        InitCurrency();
        inst = static_cast<Self*>(this);
    }
};

} // namespace gatecrash

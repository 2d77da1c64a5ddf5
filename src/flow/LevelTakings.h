#pragma once

#include "currency/CurrencyType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <array>

namespace gatecrash {

// What the current level has brought in: each currency's pickups, and on a win the coins multiplied by the
// finish plate reached. The bonus joins the "Coin" total in the win's own frame, so it commits with the level.
// Place it anywhere in the game scene; it listens from before the first frame to the scene's end.
class LevelTakings : public platform::Component {
public:
    static LevelTakings* inst() { return instance.Get(); }

    // Picked up this level, before any multiplier.
    int Taken(CurrencyType type) const { return taken[static_cast<std::size_t>(type)]; }
    // The multiplier of the furthest finish plate reached; 1 with no plates or none reached.
    float Rate() const;
    // The level's coins with the multiplier, as the win screen shows them.
    int Coins() const;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void AddBonus();

    static platform::Ref<LevelTakings> instance;
    std::array<int, 3> taken{};
    std::array<platform::Event<int>::Token, 3> pickupTokens{};
    platform::Event<>::Token winToken = 0;
};

} // namespace gatecrash

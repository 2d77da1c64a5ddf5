/*
 * Adds up the amounts that the coin, gem and cash managers report as picked up, and on a win pays
 * the multiplied surplus into the coin manager. OnStart subscribes, each pickup adds to `taken`,
 * and the level-finished event runs AddBonus, which works from the same Coins() that other
 * components read. OnDestroy hands back the stored tokens.
 */
#include "flow/LevelTakings.h"

#include "currency/CurrencyManager.h"
#include "currency/CurrencyManagers.h"
#include "flow/LevelManager.h"
#include "platform/core/Core.h"
#include "player/RankPlatform.h"

#include <cmath>

namespace gatecrash {

platform::Ref<LevelTakings> LevelTakings::instance;

namespace {
const auto registration = platform::ComponentRegistration<LevelTakings>("LevelTakings");

// Each type's numeric value indexes `taken` and `pickupTokens`, so these values must stay within 0
// to 2.
constexpr std::array<CurrencyType, 3> TYPES{CurrencyType::Coin, CurrencyType::Gem, CurrencyType::Cash};
} // namespace

float LevelTakings::Rate() const {
    const RankPlatform* plates = platform::Engine::Current().GetScene().FindObjectOfType<RankPlatform>();
    return plates ? plates->ReachedRate() : RankPlatform::FIRST_RATE;
}

int LevelTakings::Coins() const {
    // Halves round away from zero: 15 coins at a rate of 1.5 make 22.5, which gives 23.
    return static_cast<int>(std::lround(static_cast<float>(Taken(CurrencyType::Coin)) * Rate()));
}

void LevelTakings::OnCreate() {
    instance = this;
}

void LevelTakings::OnStart() {
    for (CurrencyType type : TYPES)
        if (CurrencyManager* manager = ManagerOf(type))
            pickupTokens[static_cast<std::size_t>(type)] =
                manager->OnPickup += [this, type](int amount) { taken[static_cast<std::size_t>(type)] += amount; };
    if (LevelManager* level = LevelManager::inst()) winToken = level->OnLevelFinishedEvent += [this] { AddBonus(); };
}

void LevelTakings::OnDestroy() {
    for (CurrencyType type : TYPES)
        if (CurrencyManager* manager = ManagerOf(type)) manager->OnPickup -= pickupTokens[static_cast<std::size_t>(type)];
    if (LevelManager* level = LevelManager::inst()) level->OnLevelFinishedEvent -= winToken;
}

void LevelTakings::AddBonus() {
    // With 10 coins taken at a rate of 2, Coins() is 20 and the bonus 10; at a rate of 1 it is 0
    // and nothing is added.
    const int bonus = Coins() - Taken(CurrencyType::Coin);
    CurrencyManager* coins = ManagerOf(CurrencyType::Coin);
    if (bonus > 0 && coins) coins->AddValue(bonus, false, 0);
}

} // namespace gatecrash

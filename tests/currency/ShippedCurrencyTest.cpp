/*
 * Plays the shipped game from a scripted tap and checks that coins gathered on the road agree in
 * the manager, on the HUD and in the saved values, also after another scene is loaded. The exact
 * amount is not fixed, so the road layout can change.
 */
#include "currency/CoinsManager.h"
#include "platform/core/Core.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "support/ShippedGameFixture.h"

#include <gtest/gtest.h>

namespace gatecrash::testing {
namespace {

// The shipped game, started with one tap and left to run straight down the road.
class ShippedCurrencyTest : public ShippedGameFixture {
protected:
    ShippedCurrencyTest() : ShippedGameFixture("gatecrash-currency") {
        MakeRuntime("0.5 tap 640 360\n", false);
    }

    std::string Hud() {
        // A missing label gives an empty text, so the comparison fails with a readable message and
        // not a crash.
        auto* label = runtime->GetEngine().GetScene().Find("PlayingCanvas/HUD/CoinsPanel/count");
        return label ? label->GetComponent<platform::Text>()->text : "";
    }
};

TEST_F(ShippedCurrencyTest, CoinsOnTheRoadAreCollectedShownOnTheHudAndKeptAcrossReloads) {
    runtime->Scenes().LoadScene(0);
    // Stops short of the tap at 0.5 s, to see the HUD before play begins.
    RunUntil(0.4f);
    EXPECT_EQ(Hud(), "0$");
    RunUntil(9);
    ASSERT_NE(CoinsManager::inst.Get(), nullptr);
    const int coins = CoinsManager::inst->Count();
    EXPECT_GT(coins, 0);
    EXPECT_EQ(Hud(), std::to_string(coins) + "$");
    EXPECT_EQ(platform::Prefs::GetInt("Coin"), coins);
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.db"));
    platform::SceneManager::Get().LoadScene(1);
    RunUntil(9.5f);
    EXPECT_EQ(CoinsManager::inst->Count(), coins);
    EXPECT_EQ(Hud(), std::to_string(coins) + "$");
}

} // namespace
} // namespace gatecrash::testing

/*
 * Checks the reward animation, in which images burst outwards at random, fly to their currency's
 * HUD icon and may then reload the scene. The burst test predicts the random targets by drawing
 * them itself from the same seed. The reload tests use a one-scene build of their own and record
 * its load times.
 */
#include "CurrencyFixture.h"

#include "currency/CashManager.h"
#include "currency/CoinsManager.h"
#include "currency/GemsManager.h"
#include "currency/UICoinsCollecteAnimation.h"
#include "platform/scene/SceneManager.h"

namespace gatecrash::testing {
namespace {

using platform::RectTransform;
using platform::Vector3;

class UICoinsCollecteAnimationTest : public CurrencyFixture {
protected:
    // A reward screen under the canvas with `images` images side by side.
    UICoinsCollecteAnimation& MakeBurst(CurrencyType type, int images) {
        platform::SceneObject& screen = Create("Reward", &canvas->GetTransform());
        screen.AddComponent<RectTransform>();
        for (int i = 0; i < images; ++i) {
            platform::SceneObject& image = Create("coin" + std::to_string(i), &screen.GetTransform());
            // The images start 40 apart, so their burst targets must be worked out from their own
            // positions.
            image.AddComponent<RectTransform>().SetAnchoredPosition({40.0f * i, 0});
            image.AddComponent<platform::Image>();
        }
        // Added after its images, which it gathers from the screen; the first frame is expected to
        // find all of them.
        auto& burst = screen.AddComponent<UICoinsCollecteAnimation>();
        burst.currencyType = type;
        return burst;
    }
};

TEST_F(UICoinsCollecteAnimationTest, ImagesBurstOutTogetherThenFlyToTheIconOfTheirCurrency) {
    MakeManager<CoinsManager>(CurrencyType::Coin);
    MakeManager<GemsManager>(CurrencyType::Gem);
    MakeManager<CashManager>(CurrencyType::Cash);
    for (CurrencyType type : {CurrencyType::Coin, CurrencyType::Gem, CurrencyType::Cash}) {
        SCOPED_TRACE(CurrencyName(type));
        UICoinsCollecteAnimation& burst = MakeBurst(type, 3);
        platform::Random::InitState(11);
        std::vector<Vector3> ends;
        float longest = 0;
        for (int i = 0; i < 3; ++i) {
            // The order of draws has to match the animation's: a direction, then a duration, image
            // by image. Swapping them would predict different targets.
            const platform::Vector2 u = platform::Random::InsideUnitCircle();
            longest = std::max(longest, platform::Random::Range(0.25f, 0.65f));
            ends.push_back(burst.GetTransform().GetChild(i).Position() + Vector3{u.x * 500, u.y * 500, 0});
        }
        // Rewinds the generator so that the component's first frame gets the numbers just used for
        // the prediction.
        platform::Random::InitState(11);
        Step(1, MS);
        ASSERT_EQ(burst.coinsImages.size(), 3u);
        Advance(longest + 0.1f, MS); // every burst is over, no flight has started yet
        for (int i = 0; i < 3; ++i)
            EXPECT_LT(Vector3::Distance(burst.coinsImages[i]->GetTransform().Position(), ends[i]), 0.01f);
        Advance(1.0f, MS);
        // The three currencies have their icons on different panels, so a flight to the wrong one
        // would miss this position.
        const Vector3 icon = HudOf(type).icon->GetTransform().Position();
        for (const auto& image : burst.coinsImages)
            EXPECT_LT(Vector3::Distance(image->GetTransform().Position(), icon), 0.01f);
        // The screen is removed before the next currency so that one burst at a time draws random
        // numbers.
        Scene().DestroyImmediate(burst.GetSceneObject());
    }
}

// The animation on a screen of a one-scene build; reloads of that scene are timed from its first load.
class CollectReloadTest : public DataFixture {
protected:
    std::vector<float> LoadsOver(bool reloadAfterFinish, float seconds) {
        WriteContent("build.json", R"({ "scenes": ["Game"] })");
        WriteContent("scenes/Game.json", std::string(R"({ "objects": [
            { "name": "GameManager", "components": [ { "type": "GameManager" } ] },
            { "name": "UIManager", "components": [ { "type": "UIManager" } ] },
            { "name": "Reward", "components": [ { "type": "UICoinsCollecteAnimation", "delay": 0.5,
              "reloadAfterFinish": )") + (reloadAfterFinish ? "true" : "false") +
                                             " } ] } ] }");
        platform::SceneManager& scenes = InstallScenes();
        std::vector<float> loads;
        scenes.sceneLoaded.Subscribe(
            [&](int) { loads.push_back(static_cast<float>(Engine().GetTime().time)); });
        // The listener is attached before this call so that the first load is recorded too.
        scenes.LoadScene(0);
        Advance(seconds, 0.01f);
        for (float& load : loads)
            load -= loads.front();
        return loads;
    }
};

TEST_F(CollectReloadTest, WithoutImagesTheReloadComesDelayPlusOneSecondAfterTheStart) {
    const std::vector<float> loads = LoadsOver(true, 2.5f);
    // The reloaded scene holds the same animation and would reload again after another 1.5 s, so
    // 2.5 s leaves room for the first load and one reload.
    ASSERT_EQ(loads.size(), 2u);
    // The 0.5 s delay plus one second, with a tolerance of two and a half 10 ms frames.
    EXPECT_NEAR(loads[1], 1.5f, 0.025f);
}

TEST_F(CollectReloadTest, WithoutReloadAfterFinishTheSceneStays) {
    // The one load counted is the initial one; the same 2.5 s would have been enough for a reload.
    EXPECT_EQ(LoadsOver(false, 2.5f).size(), 1u);
}

} // namespace
} // namespace gatecrash::testing

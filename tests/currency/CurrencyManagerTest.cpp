/*
 * Checks how currency managers change, save and display a total. A change with a world position
 * sends a marker to the icon and lands a second later; one with a flag and a delay lands after
 * that delay, either at once or by counting. While counting, a step is shown first and then
 * followed by a wait of 1 / (distance before the step) seconds, which is where the expected times
 * come from. The tests read those times with Watch, in 1 ms frames.
 */
#include "CurrencyFixture.h"

#include "currency/CashManager.h"
#include "currency/CoinsManager.h"
#include "currency/GemsManager.h"
#include "flow/CameraManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/Tweens.h"

namespace gatecrash::testing {
namespace {

using platform::Prefs;
using platform::Vector2;
using platform::Vector3;
using Seen = std::vector<std::pair<float, std::string>>;

class CurrencyManagerTest : public CurrencyFixture {};

// The times of a watch, checked against the expected ones to within a few milliseconds.
void ExpectSteps(const Seen& seen, const Seen& expected) {
    // The sizes must match before the loop, which indexes both lists together. ASSERT leaves just
    // this helper, not the calling test.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].second, expected[i].second) << "step " << i;
        EXPECT_NEAR(seen[i].first, expected[i].first, 0.004f) << "step " << i;
    }
}

TEST_F(CurrencyManagerTest, EachManagerLoadsItsOwnTotalShowsItAndPublishesItself) {
    Prefs::SetInt("Gem", 12);
    // Stored before the managers exist, as they read their totals when created. The negative
    // amount shows that a loaded total is not clamped to zero.
    Prefs::SetInt("Cash", -4);
    CoinsManager& coins = MakeManager<CoinsManager>(CurrencyType::Coin);
    GemsManager& gems = MakeManager<GemsManager>(CurrencyType::Gem);
    CashManager& cash = MakeManager<CashManager>(CurrencyType::Cash);
    EXPECT_EQ(CoinsManager::inst.Get(), &coins);
    EXPECT_EQ(GemsManager::inst.Get(), &gems);
    EXPECT_EQ(CashManager::inst.Get(), &cash);
    EXPECT_EQ(coins.Count(), 0);
    EXPECT_EQ(gems.Count(), 12);
    EXPECT_EQ(Labels(CurrencyType::Coin), (std::vector<std::string>{"0$", "0$"}));
    EXPECT_EQ(Labels(CurrencyType::Gem), (std::vector<std::string>{"12$", "12$"}));
    EXPECT_EQ(Labels(CurrencyType::Cash), (std::vector<std::string>{"-4$", "-4$"}));
    EXPECT_TRUE(Prefs::HasKey("Coin")); // a first run stores its zero
    EXPECT_EQ(coins.op.Get(), pooler);
}

TEST_F(CurrencyManagerTest, APickupFliesAMarkerToTheIconAndTheTotalJumpsWhenItArrives) {
    CoinsManager& coins = MakeManager<CoinsManager>(CurrencyType::Coin);
    const Vector3 pickup{2, 1, 6};
    const Vector3 v = camera->WorldToViewportPoint(pickup);
    // The return value is the total as it stands, still 0, because the 4 is added when the marker
    // arrives.
    EXPECT_EQ(coins.AddValue(4, pickup), 0);
    const auto markers = Markers();
    // The test does not rely on which of the two markers the pool hands out; it takes the active
    // one.
    platform::SceneObject* marker = markers[0]->ActiveSelf() ? markers[0] : markers[1];
    ASSERT_TRUE(marker->ActiveSelf());
    EXPECT_FALSE(markers[0]->ActiveSelf() && markers[1]->ActiveSelf());
    EXPECT_EQ(marker->GetTransform().Parent(), &canvas->GetTransform());
    EXPECT_EQ(marker->GetTransform().GetChild(0).GetComponent<platform::Text>()->text, "+4");
    auto* rect = marker->GetComponent<platform::RectTransform>();
    // Both anchors sit on the pickup's viewport point, so the marker starts where the pickup
    // appears on screen.
    EXPECT_EQ(rect->AnchorMin(), (Vector2{v.x, v.y}));
    EXPECT_EQ(rect->AnchorMax(), (Vector2{v.x, v.y}));
    const Vector3 icon = HudOf(CurrencyType::Coin).icon->GetTransform().Position();

    Advance(0.99f, MS);
    EXPECT_EQ(coins.Count(), 0);
    EXPECT_EQ(Prefs::GetInt("Coin"), 0);
    EXPECT_LT(Vector3::Distance(marker->GetTransform().Position(), icon), 10.0f);
    // The watch starts at 0.99 s, so a change after 0.01 s means an arrival at 1 s.
    ExpectSteps(Watch(CurrencyType::Coin, 0.02f), {{0.01f, "4$"}});
    EXPECT_EQ(coins.Count(), 4);
    EXPECT_EQ(Prefs::GetInt("Coin"), 4);
    EXPECT_FALSE(marker->ActiveSelf());
    // A returned marker has to be back at its template's size, centred and under the pool's
    // parent, or its next flight would start from the old state.
    EXPECT_EQ(rect->SizeDelta(), (Vector2{120, 50}));
    EXPECT_EQ(rect->AnchorMin(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(marker->GetTransform().Parent(), &pooler->pools.front().parent->GetTransform());
}

TEST_F(CurrencyManagerTest, AnIconNearTheRootTakesTheMarkerOnItsTopmostAndNoCameraMeansNoMarker) {
    CoinsManager& coins = MakeManager<CoinsManager>(CurrencyType::Coin);
    // This icon hangs directly below the canvas, unlike the HUD icons three levels down, so a
    // search for the marker's parent has to stop at the root.
    platform::SceneObject& icon = Create("LooseIcon", &canvas->GetTransform());
    icon.AddComponent<platform::RectTransform>();
    coins.img = &icon.AddComponent<platform::Image>();
    coins.AddValue(1, Vector3{0, 0, 5});
    const auto markers = Markers();
    platform::SceneObject* marker = markers[0]->ActiveSelf() ? markers[0] : markers[1];
    EXPECT_EQ(marker->GetTransform().Parent(), &canvas->GetTransform());
    Advance(1.1f, MS);
    // The fixture's constructor sets this static again for the next test.
    CameraManager::_camera = nullptr;
    coins.AddValue(2, Vector3{0, 0, 5});
    EXPECT_FALSE(markers[0]->ActiveSelf() || markers[1]->ActiveSelf());
    EXPECT_EQ(Logs().Count("CurrencyManager: no camera, icon or marker; +2 arrives without a marker."), 1);
    Advance(1.1f, MS);
    // Both additions count, 1 + 2, since a missing marker does not cancel the amount.
    EXPECT_EQ(coins.Count(), 3);
}

TEST_F(CurrencyManagerTest, TwoPickupsWithinASecondEachLandASecondLaterWithoutCounting) {
    CoinsManager& coins = MakeManager<CoinsManager>(CurrencyType::Coin);
    coins.AddValue(3, Vector3{0, 0, 5});
    Advance(0.5f, MS);
    // Still 0, because the first pickup is only half a second into its flight. This second one
    // takes the pool's other marker.
    EXPECT_EQ(coins.AddValue(5, Vector3{1, 0, 5}), 0);
    const auto markers = Markers();
    EXPECT_TRUE(markers[0]->ActiveSelf() && markers[1]->ActiveSelf());
    // Measured from 0.5 s: the first lands at 1 s in total and the second at 1.5 s.
    ExpectSteps(Watch(CurrencyType::Coin, 1.5f), {{0.5f, "3$"}, {1.0f, "8$"}});
    EXPECT_FALSE(markers[0]->ActiveSelf() || markers[1]->ActiveSelf());
}

TEST_F(CurrencyManagerTest, ACountingRunStepsOneUnitAtATimeAndSlowsTowardsTheEnd) {
    CoinsManager& coins = MakeManager<CoinsManager>(CurrencyType::Coin);
    EXPECT_EQ(coins.AddValue(5, true, 0), 5);
    EXPECT_EQ(Label(CurrencyType::Coin).text, "1$"); // the first step shows at once
    // The waits are 1/5, 1/4, 1/3 and 1/2 s, which add up to 0.2, 0.45, 0.783 and 1.283. A last
    // wait of 1 s follows the final number.
    ExpectSteps(Watch(CurrencyType::Coin, 2.2f),
                {{0.2f, "2$"}, {0.45f, "3$"}, {0.783f, "4$"}, {1.283f, "5$"}});
    // The run lasts until 2.283 s: a change now is taken up by it after its last wait (and waits 1 s more)
    // ...
    coins.AddValue(1, true, 0);
    // The watch began at 2.2 s, so 0.083 is the end of that last wait. The new wait ends at 3.283
    // s, just before this watch does at 3.3 s.
    ExpectSteps(Watch(CurrencyType::Coin, 1.1f), {{0.083f, "6$"}});
    // ... and once the run is over, a new one shows its first step at once.
    coins.AddValue(1, true, 0);
    EXPECT_EQ(Label(CurrencyType::Coin).text, "7$");
    EXPECT_EQ(Prefs::GetInt("Coin"), 7);
}

TEST_F(CurrencyManagerTest, AChangeDuringACountingRunEndsAtTheSumWithWaitsFromTheDistanceLeft) {
    CoinsManager& coins = MakeManager<CoinsManager>(CurrencyType::Coin);
    coins.AddValue(5, true, 0);
    Advance(0.3f, MS);
    EXPECT_EQ(coins.AddValue(3, true, 0), 8);
    EXPECT_EQ(Label(CurrencyType::Coin).text, "2$");
    // At 0.3 s the label shows 2 and its wait of 1/4 s has 0.15 s left. The distance to 8 is then
    // 6, so the next waits are 1/6, 1/5, 1/4, 1/3 and 1/2 s.
    ExpectSteps(Watch(CurrencyType::Coin, 2.0f),
                {{0.15f, "3$"}, {0.317f, "4$"}, {0.517f, "5$"}, {0.767f, "6$"}, {1.1f, "7$"}, {1.6f, "8$"}});
}

TEST_F(CurrencyManagerTest, SubValueCountsDownAndMayGoBelowZero) {
    Prefs::SetInt("Cash", 10);
    CashManager& cash = MakeManager<CashManager>(CurrencyType::Cash);
    // The total and the saved value drop to 7 immediately, while the label has taken just its
    // first step, to 9.
    EXPECT_EQ(cash.SubValue(3), 7);
    EXPECT_EQ(Prefs::GetInt("Cash"), 7);
    EXPECT_EQ(Label(CurrencyType::Cash).text, "9$");
    const Seen seen = Watch(CurrencyType::Cash, 3);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].second, "8$");
    EXPECT_EQ(seen[1].second, "7$");
    EXPECT_EQ(cash.SubValue(9), -2);
    // Nine steps from 7 to -2 wait 1/9 + 1/8 + ... + 1, about 2.83 s, so the run fits into 3 s.
    Watch(CurrencyType::Cash, 3);
    EXPECT_EQ(Labels(CurrencyType::Cash), (std::vector<std::string>{"-2$", "-2$"}));
}

TEST_F(CurrencyManagerTest, EveryChangePunchesTheIconAndItSettlesBackAtFullSize) {
    CoinsManager& coins = MakeManager<CoinsManager>(CurrencyType::Coin);
    platform::Transform& icon = HudOf(CurrencyType::Coin).icon->GetTransform();
    Advance(0.2f, MS);
    coins.AddValue(2, false, 0);
    Advance(0.03f, MS);
    EXPECT_NE(icon.LocalScale(), (Vector3{1, 1, 1}));
    coins.AddValue(2, false, 0); // a second change restarts the punch from full size
    EXPECT_TRUE(platform::Tweens::IsTweening(icon));
    Advance(0.1f, MS);
    EXPECT_FALSE(platform::Tweens::IsTweening(icon));
    EXPECT_EQ(icon.LocalScale(), (Vector3{1, 1, 1}));
}

TEST_F(CurrencyManagerTest, ADelayedAdditionStillWaitingAtUnloadIsLostAndTotalsSurviveInTheFile) {
    CoinsManager* coins = &MakeManager<CoinsManager>(CurrencyType::Coin);
    coins->AddValue(6, false, 0);
    coins->AddValue(9, false, 0.5f);
    // A frame runs so that the delayed addition is already waiting when its manager is destroyed.
    Step();
    Scene().DestroyImmediate(coins->GetSceneObject());
    Advance(1, MS);
    // A second store opened on the same file shows that the 6 reached the disk and not just the
    // installed store's memory.
    EXPECT_EQ(platform::PrefsStore::OpenFile(prefsFile)->GetInt("Coin"), 6);
    coins = &MakeManager<CoinsManager>(CurrencyType::Coin);
    EXPECT_EQ(coins->Count(), 6);
    EXPECT_EQ(Label(CurrencyType::Coin).text, "6$");
}

TEST_F(CurrencyManagerTest, ACountingRunCutShortByDeactivationDoesNotBlockTheNextOne) {
    GemsManager& gems = MakeManager<GemsManager>(CurrencyType::Gem);
    gems.AddValue(5, true, 0);
    gems.GetSceneObject().SetActive(false);
    gems.GetSceneObject().SetActive(true);
    EXPECT_EQ(Label(CurrencyType::Gem).text, "1$");
    gems.AddValue(1, true, 0);
    // The new run starts from the total of 5, not from the 1 left on the label, which would give 2
    // here.
    EXPECT_EQ(Label(CurrencyType::Gem).text, "6$");
}

} // namespace
} // namespace gatecrash::testing

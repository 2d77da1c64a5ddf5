/*
 * Runs a small two-scene game to check the hand-over from the bootstrap scene to the game scene,
 * and the reload of the latter. The scenes are given as inline data, and tests step the engine
 * until the wanted scene index is active. The scenes manager outlives scene loads, while the game
 * manager is replaced with its scene. The tests tell the two behaviours apart by comparing
 * instances before and after a load.
 */
#include "flow/ScenesManager.h"
#include "flow/GameManager.h"
#include "platform/assets/AssetBundles.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Application.h"
#include "sdk/AdsManager.h"
#include "sdk/QELSDKManager.h"
#include "support/SceneContentFixture.h"

using namespace gatecrash;
using namespace gatecrash::platform;

namespace {

class ScenesManagerTest : public gatecrash::testing::SceneContentFixture {
protected:
    ScenesManagerTest() {
        // List order gives the scene index: Bootstrap is 0 and Game is 1, the numbers used in the
        // tests below.
        UseScenes({{"Bootstrap", R"({ "objects": [ { "id": "s", "name": "Scenes",
                                       "components": [ { "type": "ScenesManager" } ] } ] })"},
                   {"Game", R"({ "objects": [ { "id": "gm", "name": "Game",
                                  "components": [ { "type": "GameManager" }, { "type": "LevelManager" } ] } ] })"}});
    }
};

TEST_F(ScenesManagerTest, BootstrapInitializesTheLoaderThenLoadsTheNextScene) {
    SceneManager::Get().LoadScene(0);
    ASSERT_TRUE(StepUntilActive(0, 2));
    // The manager has to exist while the bootstrap is still active, before it moves on to scene 1.
    ASSERT_NE(ScenesManager::inst(), nullptr);
    ASSERT_TRUE(StepUntilActive(1));
    EXPECT_TRUE(AssetBundles::Get().IsInitialized());
    EXPECT_NE(ScenesManager::inst(), nullptr);
    EXPECT_TRUE(ScenesManager::inst()->GetSceneObject().SurvivesLoad());
    EXPECT_NE(GameManager::inst(), nullptr);
}

TEST_F(ScenesManagerTest, EnteringTheBootstrapAgainKeepsTheFirstManagerOnly) {
    SceneManager::Get().LoadScene(0);
    ASSERT_TRUE(StepUntilActive(1, 40));
    ScenesManager* first = ScenesManager::inst();
    // The second visit brings another ScenesManager from the scene data, next to the one that
    // survived. The later checks expect the same instance, a single one in the scene, and no
    // second move to Game.
    SceneManager::Get().LoadScene(0);
    ASSERT_TRUE(StepUntilActive(0));
    Step(3);
    EXPECT_EQ(ScenesManager::inst(), first);
    EXPECT_EQ(Scene().FindObjectsOfType<ScenesManager>().size(), 1u);
    EXPECT_EQ(ActiveIndex(), 0);
}

TEST_F(ScenesManagerTest, ReloadGameAsksForAnInterstitialAndLoadsTheSceneAfresh) {
    gatecrash::testing::TempFolder data;
    // The override is held statically, outside the fixture's scene, so the test ends by resetting
    // it.
    Application::SetDataFolderOverride(data.Path());
    SceneObject& sdk = Create("SDK");
    Scene().BeginCreationBatch();
    sdk.AddComponent<QELSDK::QELSDKManager>();
    sdk.AddComponent<QELSDK::AdsManager>();
    Scene().EndCreationBatch();
    SceneManager::Get().LoadScene(1);
    ASSERT_TRUE(StepUntilActive(1, 2));
    Step();
    int requests = 0;
    const auto token =
        QELSDK::AdsManager::OnRequest.Subscribe([&](const QELSDK::AdsManager::Request&) { ++requests; });
    // The Ref turns false once the old manager is destroyed, which shows that the scene was really
    // rebuilt and not just reset.
    const Ref<GameManager> before = GameManager::inst();
    before->ReloadGame();
    Step();
    // The event is static and the listener refers to the local counter, so it must be removed
    // before this function returns.
    QELSDK::AdsManager::OnRequest.Unsubscribe(token);
    EXPECT_FALSE(before);
    ASSERT_NE(GameManager::inst(), nullptr);
    EXPECT_FALSE(GameManager::inst()->isPlaying);
    EXPECT_EQ(ActiveIndex(), 1);
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(sdk.SurvivesLoad());
    Application::ResetForTests();
}

} // namespace
